/*
 * Builds a message dialog on the given parent and shows it at once; its answer handler takes the
 * dialog down first and only then runs the caller's callback, if there is one.
 */
#include "scenes/NoticeDialog.h"

#include "texts/ConstString.h"
#include "ui/DialogFactory.h"

void showNotice(engine::Node* parent, int zOrder, const std::string& content, std::function<void()> onClose)
{
    ConstString* texts = ConstString::getInstance();
    auto* dialog = new DialogFactory(
        parent, zOrder, texts->getString(texts->SettingNotification), content, "", DialogFactory::kCentredFrame,
        DialogFactory::kTitle, DialogFactory::kTextContent, DialogFactory::kCloseButton,
        [onClose = std::move(onClose)](DialogFactory* shown, const std::string&) {
            shown->remove();
            if (onClose) onClose();
        },
        nullptr);
    dialog->show();
}
