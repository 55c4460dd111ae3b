#pragma once

#include <string>

class ParamObject;

// How the lobby reads the server's answers.

// "success" false: the server refused, and says why in "messsage".
bool isRefusal(const ParamObject& answer);
// The server's text in a toast, when it sent one.
void toastMessage(const ParamObject& answer);
// The server's text in a toast, or `fallbackKey`'s text when it sent none.
void toastRefusal(const ParamObject& answer, const std::string& fallbackKey);
