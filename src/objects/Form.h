#pragma once

#include "objects/InfoItem.h"

#include <deque>
#include <string>
#include <vector>

// One fish path ("orbit") of the loaded path file. Fish name their path by a one-based id that
// is looked up by position in Form::_forms: id k is the k-th path created.
class Form {
public:
    // Every path created during this run, in creation order; never cleared, so a second load
    // appends after the first and lookups keep finding the first ones. References stay valid
    // for the whole run (a deque never moves what it holds when it grows).
    static std::deque<Form> _forms;

    // Creates a path and appends it to _forms.
    static Form& create(int id, std::string name, std::vector<InfoItem> points);
    // The path that one-based id `k` names; nullptr unless 1 <= k <= the number of paths.
    static const Form* byNumber(int k);

    Form(int id, std::string name, std::vector<InfoItem> points);

    int getId() const { return _id; }
    const std::string& getName() const { return _name; }
    const std::vector<InfoItem>& getPoints() const { return _points; }

private:
    int _id;
    std::string _name;
    std::vector<InfoItem> _points;
};
