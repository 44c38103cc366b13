/*
 * Turns one selection report from the macro code into state. A flag kind writes one of the model's
 * static booleans, a context-key kind adds a named key to SelectionContext, and any other kind
 * clears the selected type. Flag and ContextKey map a kind to its target and return null for kinds
 * they don't know, and setEnabled uses those nulls to tell the cases apart.
 */
#include "commands/EnabledShortcutsModel.h"

#include "commands/SelectionContext.h"

#include <zuvo/addin.h>

#include <QString>

namespace zuvo {

namespace {

// The context key of each selection key kind.
const char* ContextKey(qint32 kind)
{
    switch (kind) {
    case ZUVO_SELECTION_KEY_TEXT: return "TextOrTextBoxSelected";
    case ZUVO_SELECTION_KEY_RESIZED_SLIDE: return "ResizedSlide";
    case ZUVO_SELECTION_KEY_CAN_ENCLOSE_ICONS: return "CanEncloseIcons";
    case ZUVO_SELECTION_KEY_CAN_ALIGN_LEFT: return "CanAlignLeft";
    case ZUVO_SELECTION_KEY_CAN_ALIGN_MIDDLE: return "CanAlignMiddle";
    case ZUVO_SELECTION_KEY_CAN_ALIGN_TOP: return "CanAlignTop";
    case ZUVO_SELECTION_KEY_CAN_ALIGN_CENTER: return "CanAlignCenter";
    case ZUVO_SELECTION_KEY_CAN_ALIGN_PROCESS: return "CanAlignProcess";
    case ZUVO_SELECTION_KEY_CAN_ALIGN_AS_MATRIX: return "CanAlignAsMatrix";
    case ZUVO_SELECTION_KEY_CAN_GROUP: return "CanGroup";
    case ZUVO_SELECTION_KEY_EMPTY: return "Empty";
    case ZUVO_SELECTION_KEY_CAN_CHANGE_ICONS: return "CanChangeIcons";
    case ZUVO_SELECTION_KEY_STAMP: return "SelectionIsStamp";
    default: return nullptr;
    }
}

// Returns the address of the static member that a flag kind writes, so setEnabled can assign
// through one pointer. Returns null for any kind that is not a flag.
bool* Flag(qint32 kind)
{
    switch (kind) {
    case ZUVO_SELECTION_FLAG_CHANGE_ICONS: return &EnabledShortcutsModel::changeIcons;
    case ZUVO_SELECTION_FLAG_AGENDA: return &EnabledShortcutsModel::agenda;
    case ZUVO_SELECTION_FLAG_GPT: return &EnabledShortcutsModel::gpt;
    case ZUVO_SELECTION_FLAG_RESIZE: return &EnabledShortcutsModel::resize;
    case ZUVO_SELECTION_FLAG_EDIT_STAMP: return &EnabledShortcutsModel::editStamp;
    case ZUVO_SELECTION_FLAG_CONNECTORS: return &EnabledShortcutsModel::connectors;
    default: return nullptr;
    }
}

} // namespace

void EnabledShortcutsModel::setEnabled(qint32 kind, qint32 value)
{
    if (bool* flag = Flag(kind))
        *flag = value != 0;
    if (const char* key = ContextKey(kind)) {
        // A key kind with any value other than 1 changes nothing, and the function still returns
        // below without clearing.
        if (value == 1) {
            // Empty clears the earlier keys before it is added itself.
            if (kind == ZUVO_SELECTION_KEY_EMPTY)
                SelectionContext::clearSelectedType();
            SelectionContext::selectedType(QString::fromLatin1(key));
        }
        return;
    }
    // Both flag kinds and unknown kinds reach this line, so a flag report also clears the context
    // keys.
    SelectionContext::clearSelectedType();
}

} // namespace zuvo
