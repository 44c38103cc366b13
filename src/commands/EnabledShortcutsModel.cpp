#include "commands/EnabledShortcutsModel.h"

#include "commands/SelectionContext.h"

#include <QString>

namespace zuvo {

namespace {

// The context key of each kind from 5 to 17.
const char* ContextKey(qint32 kind)
{
    switch (kind) {
    case 5: return "TextOrTextBoxSelected";
    case 6: return "ResizedSlide";
    case 7: return "CanEncloseIcons";
    case 8: return "CanAlignLeft";
    case 9: return "CanAlignMiddle";
    case 10: return "CanAlignTop";
    case 11: return "CanAlignCenter";
    case 12: return "CanAlignProcess";
    case 13: return "CanAlignAsMatrix";
    case 14: return "CanGroup";
    case 15: return "Empty";
    case 16: return "CanChangeIcons";
    case 17: return "SelectionIsStamp";
    default: return nullptr;
    }
}

bool* Flag(qint32 kind)
{
    switch (kind) {
    case 0: return &EnabledShortcutsModel::changeIcons;
    case 1: return &EnabledShortcutsModel::agenda;
    case 2: return &EnabledShortcutsModel::gpt;
    case 3: return &EnabledShortcutsModel::resize;
    case 4: return &EnabledShortcutsModel::editStamp;
    case 18: return &EnabledShortcutsModel::connectors;
    default: return nullptr;
    }
}

} // namespace

void EnabledShortcutsModel::setEnabled(qint32 kind, qint32 value)
{
    if (bool* flag = Flag(kind))
        *flag = value != 0;
    if (const char* key = ContextKey(kind)) {
        if (value == 1) {
            if (kind == 15)
                SelectionContext::clearSelectedType();
            SelectionContext::selectedType(QString::fromLatin1(key));
        }
        return;
    }
    SelectionContext::clearSelectedType();
}

} // namespace zuvo
