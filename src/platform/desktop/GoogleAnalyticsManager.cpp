// The desktop has no analytics service: screen views go to the trace, as
// {"event": "analytics", "screen": name}.

#include "platform/GoogleAnalyticsManager.h"

#include "trace/Trace.h"

void GoogleAnalyticsManager::sendScreenName(const std::string& name)
{
    rapidjson::Document fields(rapidjson::kObjectType);
    fields.AddMember("screen", rapidjson::Value(name.c_str(), fields.GetAllocator()), fields.GetAllocator());
    Trace::write("analytics", fields);
}
