/*
 * Builds a command-and-body message and measures the memory that ResponseController counts against
 * its bound.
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

std::size_t Response::getMemoryBytes() const
{
    // A null body adds nothing.
    return sizeof(Response) + _command.capacity() + (_params ? _params->getMemoryBytes() : 0);
}
