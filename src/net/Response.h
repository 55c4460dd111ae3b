#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "net/ParamObject.h"

#include <cstddef>
#include <string>

// One message for a scene: a command name and its body.
//
// The command is a push's route, empty for a reply, the client's own "comeback",
// "connection_lost" or "login_error", or the full route of a queued outgoing request.
class Response : public engine::Ref {
public:
    // A new, autoreleased response; copies `command` and retains `params` (nullptr allowed).
    static Response* create(const std::string& command, ParamObject* params);
    bool init(const std::string& command, ParamObject* params);

    const std::string& getCommand() const { return _command; }
    // May be nullptr; lives as long as this response unless retained elsewhere.
    ParamObject* getParams() const { return _params.get(); }
    // The memory it holds, with its body's.
    std::size_t getMemoryBytes() const;

private:
    std::string _command;
    engine::RefPtr<ParamObject> _params;
};
