/*
 * Makes responses through the engine's autoreleasing factory; init() stores both arguments and
 * accepts a null body.
 */
#include "net/Response.h"

Response* Response::create(const std::string& command, ParamObject* params)
{
    return engine::createAutoreleased<Response>(command, params);
}

bool Response::init(const std::string& command, ParamObject* params)
{
    _command = command;
    _params = params;
    return true;
}
