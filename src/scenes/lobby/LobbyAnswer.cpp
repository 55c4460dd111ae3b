/*
 * Interprets a server answer's success flag and shows its message as a toast.
 */
#include "scenes/lobby/LobbyAnswer.h"

#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "texts/ConstString.h"
#include "ui/Toast.h"

// An answer without the flag is no refusal; only an explicit false counts.
bool isRefusal(const ParamObject& answer)
{
    return answer.ContainsKey(ParamsKey::SUCCESS) && !answer.GetBool(ParamsKey::SUCCESS);
}

void toastMessage(const ParamObject& answer)
{
    const std::string message = answer.GetUtfString(ParamsKey::MESSAGE);
    if (!message.empty()) Toast::getInstance()->toast(message);
}

// The fallback is a text key, not a text, and is looked up only when the message is empty.
void toastRefusal(const ParamObject& answer, const std::string& fallbackKey)
{
    const std::string message = answer.GetUtfString(ParamsKey::MESSAGE);
    Toast::getInstance()->toast(message.empty() ? ConstString::getInstance()->getString(fallbackKey) : message);
}
