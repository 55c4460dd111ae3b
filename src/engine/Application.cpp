/*
 * Keeps the options, then hands the stored name, not the moved-from parameter, to log and
 * FileUtils.
 */
#include "engine/Application.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

Application::Application(ApplicationOptions options) : _options(std::move(options))
{
    setLogName(_options.name);
    FileUtils::getInstance()->setDataFolderName(_options.name);
}

} // namespace engine
