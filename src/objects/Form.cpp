/*
 * Keeps the fish paths in creation order and finds them by position; the id given to create plays
 * no part in the lookup.
 */
#include "objects/Form.h"

#include <utility>

std::deque<Form> Form::_forms;

Form::Form(int id, std::string name, std::vector<InfoItem> points)
    : _id(id), _name(std::move(name)), _points(std::move(points))
{
}

Form& Form::create(int id, std::string name, std::vector<InfoItem> points)
{
    return _forms.emplace_back(id, std::move(name), std::move(points));
}

const Form* Form::byNumber(int k)
{
    // Rejecting k below 1 first keeps the unsigned cast and subtraction from wrapping.
    if (k < 1 || static_cast<std::size_t>(k) > _forms.size()) return nullptr;
    return &_forms[static_cast<std::size_t>(k) - 1];
}
