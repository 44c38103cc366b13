// The built-in command table: every command of the add-in, in the order the
// search bar lists them before it sorts, with the default shortcuts.
#include "commands/ShortcutManager.h"

#include "core/AuthenticationManager.h"
#include "platform/KeyCodes.h"
#include "commands/KeySender.h"
#include "commands/SearchBarHooks.h"

namespace zuvo {

namespace {

// An empty modifier mask: entries with None have their keys alone, with no modifier held.
constexpr quint64 None = 0;
// The modifiers are taken as quint64 masks, so entries can combine them with |, as in Command |
// Shift.
constexpr quint64 Shift = MacModifier::Shift;
constexpr quint64 Control = MacModifier::Control;
constexpr quint64 Option = MacModifier::Option;
constexpr quint64 Command = MacModifier::Command;

// The action of a command that hands the program its own shortcut.
RibbonItem::ActionType Sends(KeyEvent::Key key, QList<KeyEvent::Modifier> modifiers)
{
    // Key and modifiers are captured by value, with the list moved in, so the action keeps them
    // after Sends returns.
    return [key, modifiers = std::move(modifiers)] {
        // The current application is looked up each time the command runs, and a fresh KeySender
        // is built for that one send.
        KeySender(key, modifiers).send(RunningApplication::currentApplication());
    };
}

} // namespace

void ShortcutManager::searchBarAction()
{
    // With no signed-in user and no sign-in under way, the bar stays closed and sign-in starts
    // instead. While a sign-in is under way, the bar opens even without a user.
    if (UserLicense::CurrentUser() == nullptr && !UserLicense::isSigningIn) {
        // If no sign-in function is stored, nothing runs, and the bar still does not open.
        if (const auto signIn = AuthenticationManager::vbaSignInFunction.load())
            signIn();
        return;
    }
    SearchBarHooks::Open();
}

void ShortcutManager::AddShortcutsWithoutAction()
{
    // Smart Bar is bound to Control+Space, and its action is searchBarAction; it is one of only a
    // few entries here with an action of its own.
    AddRibbonItem(QStringLiteral("btnSearchBar"), QStringLiteral("Smart Bar"), Control, {NSKey::Space},
                  [] { searchBarAction(); }, true, false);
    // The second shortcut, Command+K, is added to the stored item by its id, so it must come after
    // the AddRibbonItem above. If the id is not found, no second shortcut is added.
    if (const auto searchBar = StaticHelper::RibbonItems.constFind(QStringLiteral("btnSearchBar"));
        searchBar != StaticHelper::RibbonItems.constEnd())
        AddShortcutToItem(*searchBar, Command, {NSKey::K});

    // The entries that follow pass nullptr as the action; only Smart Bar and the entries built
    // with Sends carry one here.
    AddRibbonItem(QStringLiteral("btnInsertSlide"), QStringLiteral("New Slide"), None, {NSKey::N}, nullptr);
    AddRibbonItem(QStringLiteral("btnInsertTextBoxSearchBar"), QStringLiteral("Insert Textbox"), None, {NSKey::T}, nullptr);
    // Entries with only an id and a name get no default shortcut.
    AddRibbonItem(QStringLiteral("btnInsertTopTextBoxSearchBar"), QStringLiteral("Insert Textbox Top"));
    AddRibbonItem(QStringLiteral("btnInsertBottomTextBoxSearchBar"), QStringLiteral("Insert Textbox Bottom"));
    AddRibbonItem(QStringLiteral("btnInsertLeftTextBoxSearchBar"), QStringLiteral("Insert Textbox Left"));
    AddRibbonItem(QStringLiteral("btnInsertRightTextBoxSearchBar"), QStringLiteral("Insert Textbox Right"));
    // The shape inserts use single bare letters: R, U, C, P, O, G and M.
    AddRibbonItem(QStringLiteral("btnRectangleSearchBar"), QStringLiteral("Insert Rectangle"), None, {NSKey::R}, nullptr);
    AddRibbonItem(QStringLiteral("btnRoundedRectSearchBar"), QStringLiteral("Insert Rounded Rectangle"), None, {NSKey::U}, nullptr);
    AddRibbonItem(QStringLiteral("btnChevronSearchBar"), QStringLiteral("Insert Chevron"), None, {NSKey::C}, nullptr);
    AddRibbonItem(QStringLiteral("btnPentagonSearchBar"), QStringLiteral("Insert Pentagon"), None, {NSKey::P}, nullptr);
    AddRibbonItem(QStringLiteral("btnCircleSearchBar"), QStringLiteral("Insert Cirlce"), None, {NSKey::O}, nullptr);
    AddRibbonItem(QStringLiteral("btnArrowShapeSearchBar"), QStringLiteral("Insert Arrow "));
    AddRibbonItem(QStringLiteral("btnTraingleSearchBar"), QStringLiteral("Insert Triangle"), None, {NSKey::G}, nullptr);
    AddRibbonItem(QStringLiteral("btnParallelogramSearchBar"), QStringLiteral("Insert Parallelogram "), None, {NSKey::M}, nullptr);
    AddRibbonItem(QStringLiteral("btnInsertIcons"), QStringLiteral("Insert Icon"), None, {NSKey::I}, nullptr);
    // Insert Comment is bound to Command+Shift+M, and its action sends that same Command+Shift+M
    // to the program.
    AddRibbonItem(QStringLiteral("ReviewNewComment"), QStringLiteral("Insert Comment"), Command | Shift, {NSKey::M}, Sends(KeyEvent::Key::m, {KeyEvent::Modifier::command, KeyEvent::Modifier::shift}), false);
    // The align entries all start with A, each with its own second key: X, Z, P, A, L, B, C, R, T
    // and M.
    AddRibbonItem(QStringLiteral("btnAlignInMatrix"), QStringLiteral("Align Matrix"), None, {NSKey::A, NSKey::X}, nullptr);
    AddRibbonItem(QStringLiteral("btnAlignAsCircle"), QStringLiteral("Align Central"), None, {NSKey::A, NSKey::Z}, nullptr);
    AddRibbonItem(QStringLiteral("btnAlignChainProcess"), QStringLiteral("Align Process"), None, {NSKey::A, NSKey::P}, nullptr);
    // Here both keys are A.
    AddRibbonItem(QStringLiteral("btnAlignShapesAngle"), QStringLiteral("Align Shape Angle"), None, {NSKey::A, NSKey::A}, nullptr);
    AddRibbonItem(QStringLiteral("btnObjectsAlignLeftSmart"), QStringLiteral("Align Left"), None, {NSKey::A, NSKey::L}, nullptr);
    AddRibbonItem(QStringLiteral("btnObjectsAlignBottomSmart"), QStringLiteral("Align Bottom"), None, {NSKey::A, NSKey::B}, nullptr);
    AddRibbonItem(QStringLiteral("btnObjectsAlignCenterHorizontalSmart"), QStringLiteral("Align Center"), None, {NSKey::A, NSKey::C}, nullptr);
    AddRibbonItem(QStringLiteral("btnObjectsAlignRightSmart"), QStringLiteral("Align Right"), None, {NSKey::A, NSKey::R}, nullptr);
    AddRibbonItem(QStringLiteral("btnObjectsAlignTopSmart"), QStringLiteral("Align Top"), None, {NSKey::A, NSKey::T}, nullptr);
    AddRibbonItem(QStringLiteral("btnObjectsAlignMiddleVerticalSmart"), QStringLiteral("Align Middle"), None, {NSKey::A, NSKey::M}, nullptr);
    // The spacing entries pair H or V with Equal to increase and Minus to decrease. The distribute
    // entries pair D with H or V.
    AddRibbonItem(QStringLiteral("btnIncreaseHorizontalSpacing"), QStringLiteral("Increase Horizontal Spacing"), None, {NSKey::H, NSKey::Equal}, nullptr);
    AddRibbonItem(QStringLiteral("btnDecreaseHorizontalSpacing"), QStringLiteral("Decrease Horizontal Spacing"), None, {NSKey::H, NSKey::Minus}, nullptr);
    AddRibbonItem(QStringLiteral("btnAlignDistributeHorizontally"), QStringLiteral("Distribute Horizontally"), None, {NSKey::D, NSKey::H}, nullptr);
    AddRibbonItem(QStringLiteral("btnIncreaseVerticalSpacing"), QStringLiteral("Increase Vertical Spacing"), None, {NSKey::V, NSKey::Equal}, nullptr);
    AddRibbonItem(QStringLiteral("btnDecreaseVerticalSpacing"), QStringLiteral("Decrease Vertical Spacing"), None, {NSKey::V, NSKey::Minus}, nullptr);
    AddRibbonItem(QStringLiteral("btnAlignDistributeVertically"), QStringLiteral("Distribute Vertically"), None, {NSKey::D, NSKey::V}, nullptr);
    // None of these four distribute variants has a default shortcut.
    AddRibbonItem(QStringLiteral("btnAlignDistributeHorizontallyOS"), QStringLiteral("Distribute Horizontally On Slide"));
    AddRibbonItem(QStringLiteral("btnAlignDistributeVerticallyOS"), QStringLiteral("Distribute Vertically On Slide"));
    AddRibbonItem(QStringLiteral("BtnDistributeHorizontallyWithoutOverlapping"), QStringLiteral("Distribute Horizontally Without Overlapping"));
    AddRibbonItem(QStringLiteral("BtnDistributeVerticallyWithoutOverlapping"), QStringLiteral("Distribute Vertically Without Overlapping"));
    // The same-size entries start with S, followed by S, W or H. Insert Stamp also starts with S,
    // followed by P.
    AddRibbonItem(QStringLiteral("btnSSize"), QStringLiteral("Make Same Size"), None, {NSKey::S, NSKey::S}, nullptr);
    AddRibbonItem(QStringLiteral("btnSWidth"), QStringLiteral("Make Same Width"), None, {NSKey::S, NSKey::W}, nullptr);
    AddRibbonItem(QStringLiteral("btnSHeight"), QStringLiteral("Make Same Height"), None, {NSKey::S, NSKey::H}, nullptr);
    // Slash serves two entries, told apart by the modifier: Command+Slash swaps text, and bare
    // Slash swaps shapes.
    AddRibbonItem(QStringLiteral("btnSwapText"), QStringLiteral("Swap Text"), Command, {NSKey::Slash}, nullptr);
    AddRibbonItem(QStringLiteral("btnSwap"), QStringLiteral("Swap Shapes"), None, {NSKey::Slash}, nullptr);
    AddRibbonItem(QStringLiteral("btnSaveSlide"), QStringLiteral("Save Slide(s)"), None, {NSKey::Backslash}, nullptr);
    // A bare Semicolon inserts saved slides; Command+Semicolon is used further down for leaving
    // multi-selection.
    AddRibbonItem(QStringLiteral("btnInsertSavedSlide"), QStringLiteral("Insert Saved Slide(s)"), None, {NSKey::Semicolon}, nullptr);
    AddRibbonItem(QStringLiteral("btnSaveSnippet"), QStringLiteral("Save Selection as Snippet"));
    AddRibbonItem(QStringLiteral("btnInsertSavedSnippet"), QStringLiteral("Insert Saved Snippet"));
    AddRibbonItem(QStringLiteral("btnInsertTemplate"), QStringLiteral("Insert Template"));
    // A bare LeftBracket emails slides; Control+LeftBracket decreases the font size further down.
    AddRibbonItem(QStringLiteral("btnSend"), QStringLiteral("Email Slides"), None, {NSKey::LeftBracket}, nullptr);
    AddRibbonItem(QStringLiteral("btnExportSlides"), QStringLiteral("Export Slides"));
    // The takeaway entries use Command with a digit: D5 bottom, D4 right, D7 left and D6 top.
    AddRibbonItem(QStringLiteral("btnAddBottomKeyTakeaway"), QStringLiteral("Add Bottom Key Takeaway"), Command, {NSKey::D5}, nullptr);
    // Rows use the D3 key and columns the D2 key; Option deletes and Command adds.
    AddRibbonItem(QStringLiteral("btnDeleteRow"), QStringLiteral("Delete Row"), Option, {NSKey::D3}, nullptr);
    AddRibbonItem(QStringLiteral("btnAddRow"), QStringLiteral("Add Row"), Command, {NSKey::D3}, nullptr);
    AddRibbonItem(QStringLiteral("btnAddRowUp"), QStringLiteral("Add Row on Top"));
    AddRibbonItem(QStringLiteral("btnAddRightKeyTakeaway"), QStringLiteral("Add Right Key Takeaway"), Command, {NSKey::D4}, nullptr);
    AddRibbonItem(QStringLiteral("btnDeleteCol"), QStringLiteral("Delete Column"), Option, {NSKey::D2}, nullptr);
    AddRibbonItem(QStringLiteral("btnAddCol"), QStringLiteral("Add Column"), Command, {NSKey::D2}, nullptr);
    AddRibbonItem(QStringLiteral("btnAddColToRight"), QStringLiteral("Add Column to Left"));
    AddRibbonItem(QStringLiteral("btnDeleteRowNoResize"), QStringLiteral("Delete Row Without Resizing"));
    AddRibbonItem(QStringLiteral("btnAddRowNoResize"), QStringLiteral("Add Row Without Resizing"));
    AddRibbonItem(QStringLiteral("btnAddTopRowNoResize"), QStringLiteral("Add Row on Top Without Resizing"));
    AddRibbonItem(QStringLiteral("btnDeleteColNoResize"), QStringLiteral("Delete Column Without Resizing"));
    AddRibbonItem(QStringLiteral("btnAddColNoResize"), QStringLiteral("Add Column Without Resizing"));
    AddRibbonItem(QStringLiteral("btnAddColToRightNoResize"), QStringLiteral("Add Column to Left Without Resizing"));
    AddRibbonItem(QStringLiteral("btnChangeMatrixSpacing"), QStringLiteral("Change Matrix Spacing"));
    AddRibbonItem(QStringLiteral("btnAddLeftKeyTakeaway"), QStringLiteral("Add Left Key Takeaway"), Command, {NSKey::D7}, nullptr);
    AddRibbonItem(QStringLiteral("btnAddTopKeyTakeaway"), QStringLiteral("Add Top Key Takeaway"), Command, {NSKey::D6}, nullptr);
    AddRibbonItem(QStringLiteral("btnEncloseIcons"), QStringLiteral("Enclose Icons"), None, {NSKey::E}, nullptr);
    AddRibbonItem(QStringLiteral("btnMagicResize"), QStringLiteral("Resize Selection"));
    AddRibbonItem(QStringLiteral("btnSplitTextBox"), QStringLiteral("Split Textboxes"));
    // Merge Textboxes uses Period then T; Option+Period removes margins.
    AddRibbonItem(QStringLiteral("btnMergeTextBoxes"), QStringLiteral("Merge Textboxes"), None, {NSKey::Period, NSKey::T}, nullptr);
    AddRibbonItem(QStringLiteral("btnChecker"), QStringLiteral("Checker"));
    AddRibbonItem(QStringLiteral("btnEditColors"), QStringLiteral("Edit Colors"));
    AddRibbonItem(QStringLiteral("btnEditFonts"), QStringLiteral("Edit Fonts Families"));
    // Control with the right or left bracket raises or lowers the font size.
    AddRibbonItem(QStringLiteral("BtnFontSizeIncrease"), QStringLiteral("Increase Font Size"), Control, {NSKey::RightBracket}, nullptr);
    AddRibbonItem(QStringLiteral("BtnFontSizeDecrease"), QStringLiteral("Decrease Font Size"), Control, {NSKey::LeftBracket}, nullptr);
    AddRibbonItem(QStringLiteral("btnTranslate"), QStringLiteral("Translate Presentation"), None, {NSKey::L}, nullptr);
    // This entry passes false after the name and gives no shortcut; the same form appears for a
    // few other entries below.
    AddRibbonItem(QStringLiteral("btnDecisionTree"), QStringLiteral("Build Decision Tree"), false);
    // Group is Command+Option+G; Ungroup adds Shift to the same keys and ends with false.
    AddRibbonItem(QStringLiteral("btnObjectsGroup"), QStringLiteral("Group"), Command | Option, {NSKey::G}, nullptr);
    AddRibbonItem(QStringLiteral("btnObjectsUngroup"), QStringLiteral("Ungroup"), Command | Option | Shift, {NSKey::G}, nullptr, false);
    AddRibbonItem(QStringLiteral("btnRemoveMargins"), QStringLiteral("Remove Margins"), Option, {NSKey::Period}, nullptr);
    // Paste Text Only is bound to Command+Shift+T and has no action here.
    AddRibbonItem(QStringLiteral("btnPasteTextOnly"), QStringLiteral("Paste Text Only"), Command | Shift, {NSKey::T}, nullptr);
    AddRibbonItem(QStringLiteral("btnCopyPosition"), QStringLiteral("Copy Position"));
    AddRibbonItem(QStringLiteral("btnPastePosition"), QStringLiteral("Paste Position"));
    // Copy Shape Type uses X then T.
    AddRibbonItem(QStringLiteral("btnCopyShape"), QStringLiteral("Copy Shape Type"), None, {NSKey::X, NSKey::T}, nullptr);
    // Copy and Paste Formatting send their own Command+Shift+C and Command+Shift+V on to the
    // program.
    AddRibbonItem(QStringLiteral("btnCopyFormatting"), QStringLiteral("Copy Formatting"), Command | Shift, {NSKey::C}, Sends(KeyEvent::Key::c, {KeyEvent::Modifier::command, KeyEvent::Modifier::shift}), false);
    AddRibbonItem(QStringLiteral("btnPasteFormatting"), QStringLiteral("Paste Formatting"), Command | Shift, {NSKey::V}, Sends(KeyEvent::Key::v, {KeyEvent::Modifier::command, KeyEvent::Modifier::shift}), false);
    AddRibbonItem(QStringLiteral("btnBringForward"), QStringLiteral("Bring Forward"));
    AddRibbonItem(QStringLiteral("btnSendBackward"), QStringLiteral("Send Backward"));
    AddRibbonItem(QStringLiteral("btnBringToFront"), QStringLiteral("Bring to Front"));
    AddRibbonItem(QStringLiteral("btnSendToBack"), QStringLiteral("Send to Back"));
    // Fix Slide Colors is bound to a bare Q.
    AddRibbonItem(QStringLiteral("btnFixSlideColors"), QStringLiteral("Fix Slide Colors"), None, {NSKey::Q}, nullptr);
    AddRibbonItem(QStringLiteral("btnFixTitle"), QStringLiteral("Fix Slide Title"));
    AddRibbonItem(QStringLiteral("btnFlipSlideContent"), QStringLiteral("Flip Slide Content"));
    AddRibbonItem(QStringLiteral("btnFlipPresentationContent"), QStringLiteral("Flip Presentation Content"));
    AddRibbonItem(QStringLiteral("btnFlipPresentationContentTranslate"), QStringLiteral("Flip Presentation Content After Translate"), false);
    AddRibbonItem(QStringLiteral("btnInfo"), QStringLiteral("Info"));
    AddRibbonItem(QStringLiteral("btnSettings"), QStringLiteral("Settings"));
    AddRibbonItem(QStringLiteral("btnCheckForUpdates"), QStringLiteral("Check For Updates"));
    AddRibbonItem(QStringLiteral("btnChangeIcons"), QStringLiteral("Change Icons"));
    AddRibbonItem(QStringLiteral("btnCompress"), QStringLiteral("Compress Images"));
    AddRibbonItem(QStringLiteral("btnReferAFriend"), QStringLiteral("Refer zuvo"));
    AddRibbonItem(QStringLiteral("btnUserFeedback"), QStringLiteral("Share Your Feedback"));
    // Bullets uses Option with the D8 key.
    AddRibbonItem(QStringLiteral("btnAddBullets"), QStringLiteral("Bullets"), Option, {NSKey::D8}, nullptr);
    AddRibbonItem(QStringLiteral("btnJustifyText"), QStringLiteral("Justify Text"), Command, {NSKey::J}, Sends(KeyEvent::Key::j, {KeyEvent::Modifier::command}), false);
    AddRibbonItem(QStringLiteral("btnTextAllignRight"), QStringLiteral("Text Align Right"), Command, {NSKey::R}, Sends(KeyEvent::Key::r, {KeyEvent::Modifier::command}), false);
    AddRibbonItem(QStringLiteral("btnTextAllignLeft"), QStringLiteral("Text Align Left"), Command, {NSKey::L}, Sends(KeyEvent::Key::l, {KeyEvent::Modifier::command}), false);
    AddRibbonItem(QStringLiteral("btnTextCenter"), QStringLiteral("Center"), Command | Option, {NSKey::E}, Sends(KeyEvent::Key::e, {KeyEvent::Modifier::command}));
    AddRibbonItem(QStringLiteral("btnUnderline"), QStringLiteral("Underline"), Command, {NSKey::U}, Sends(KeyEvent::Key::u, {KeyEvent::Modifier::command}), false);
    AddRibbonItem(QStringLiteral("btnItalic"), QStringLiteral("Italic"), Command, {NSKey::I}, Sends(KeyEvent::Key::i, {KeyEvent::Modifier::command}), false);
    AddRibbonItem(QStringLiteral("btnBold"), QStringLiteral("Bold"), Command, {NSKey::B}, Sends(KeyEvent::Key::b, {KeyEvent::Modifier::command}), false);
    AddRibbonItem(QStringLiteral("btnHighlightText"), QStringLiteral("Highlight Text"));
    // The multi-selection variants reuse the display names Underline, Italic, Bold and the
    // font-size names; only their ids tell them apart.
    AddRibbonItem(QStringLiteral("btnUnderlineMultiSelectMode"), QStringLiteral("Underline"));
    AddRibbonItem(QStringLiteral("btnItalicMultiSelectMode"), QStringLiteral("Italic"));
    AddRibbonItem(QStringLiteral("btnBoldMultiSelectMode"), QStringLiteral("Bold"));
    AddRibbonItem(QStringLiteral("btnIncreaseFontSizeMultiSelectMode"), QStringLiteral("Increase Font Size"));
    AddRibbonItem(QStringLiteral("btnDecreaseFontSizeMultiSelectMode"), QStringLiteral("Decrease Font Size"));
    // Command+Comma enters multi-selection and Command+Semicolon leaves it.
    AddRibbonItem(QStringLiteral("btnActivateMultiSelection"), QStringLiteral("Activate Multi-Selection Mode"), Command, {NSKey::Comma}, nullptr);
    AddRibbonItem(QStringLiteral("btnDeactivateMultiSelection"), QStringLiteral("Exit Multi-Selection"), Command, {NSKey::Semicolon}, nullptr);
    AddRibbonItem(QStringLiteral("btnAlignTopEdge"), QStringLiteral("Align to Top Edge"));
    AddRibbonItem(QStringLiteral("btnAlignBottomEdge"), QStringLiteral("Align to Bottom Edge"));
    AddRibbonItem(QStringLiteral("btnAlignLeftEdge"), QStringLiteral("Align to Left Edge"));
    AddRibbonItem(QStringLiteral("btnAlignRightEdge"), QStringLiteral("Align to Right Edge"));
    AddRibbonItem(QStringLiteral("btnSelectAll"), QStringLiteral("Select All"));
    AddRibbonItem(QStringLiteral("btnSelectAllText"), QStringLiteral("Select All Text"));
    // The autofit entries use Command+Option with W for text and S for shape.
    AddRibbonItem(QStringLiteral("btnAutoSizeTextInShapes"), QStringLiteral("Autofit Text"), Command | Option, {NSKey::W}, nullptr);
    AddRibbonItem(QStringLiteral("btnResizeShapeToFitText"), QStringLiteral("Autofit Shape"), Command | Option, {NSKey::S}, nullptr);
    AddRibbonItem(QStringLiteral("btnAutoFitFont"), QStringLiteral("Autofit Font Sizes"));
    AddRibbonItem(QStringLiteral("btnPictureInsertFromFile"), QStringLiteral("Insert Picture"));
    // Insert Stamp uses S then P.
    AddRibbonItem(QStringLiteral("btnInsertStamp"), QStringLiteral("Insert Stamp"), None, {NSKey::S, NSKey::P}, nullptr);
    // Edit Stamp and Stamp Settings pass false after the name, as Build Decision Tree does.
    AddRibbonItem(QStringLiteral("btnEditStamp"), QStringLiteral("Edit Stamp"), false);
    AddRibbonItem(QStringLiteral("btnRemoveStamp"), QStringLiteral("Remove Stamp"));
    AddRibbonItem(QStringLiteral("btnStampSettings"), QStringLiteral("Stamp Settings"), false);
    AddRibbonItem(QStringLiteral("btnGPTExpandOnText"), QStringLiteral("Gen AI - Expand on text"));
    AddRibbonItem(QStringLiteral("btnGPTFixGrammarText"), QStringLiteral("Gen AI - Fix grammar text"));
    AddRibbonItem(QStringLiteral("btnGPTSummarizeText"), QStringLiteral("Gen AI - Summarize text"));
    AddRibbonItem(QStringLiteral("btnGPTReWriteText"), QStringLiteral("Gen AI - Rewrite text"));
    AddRibbonItem(QStringLiteral("btnGPTReWriteTextStartWithVerb"), QStringLiteral("Gen AI - Rewrite text start with verb"));
    AddRibbonItem(QStringLiteral("btnGPTReWriteAsConsultant"), QStringLiteral("Gen AI - Rewrite text as consultant"));
    AddRibbonItem(QStringLiteral("btnGPTReWriteIntoBullets"), QStringLiteral("Gen AI - Rewrite text into bullets"));
    // Send Custom Prompt passes false after the name; the Gen AI entries around it pass only an id
    // and a name.
    AddRibbonItem(QStringLiteral("btnCustomPrompt"), QStringLiteral("Send Custom Prompt"), false);
    AddRibbonItem(QStringLiteral("btnGPTReWriteAsProjectManager"), QStringLiteral("Gen AI - Rewrite text as project manager"));
    AddRibbonItem(QStringLiteral("btnResizeSlides"), QStringLiteral("Resize Slides"));
    AddRibbonItem(QStringLiteral("btnResizeSlideAgain"), QStringLiteral("Resize Slide Again"));
    AddRibbonItem(QStringLiteral("btnResizeAllSlidesAgain"), QStringLiteral("Resize All Slides Again"));
    AddRibbonItem(QStringLiteral("btnHideSlide"), QStringLiteral("Hide Slide(s)"));
    AddRibbonItem(QStringLiteral("btnUnHideSlide"), QStringLiteral("Unhide Slide(s)"));
    AddRibbonItem(QStringLiteral("btnTransparency"), QStringLiteral("Transparency"));
    AddRibbonItem(QStringLiteral("btnCollateShapes"), QStringLiteral("Collate Shapes"));
    AddRibbonItem(QStringLiteral("btnCollateShapesLeft"), QStringLiteral("Collate Left"));
    AddRibbonItem(QStringLiteral("btnCollateShapesRight"), QStringLiteral("Collate Right"));
    AddRibbonItem(QStringLiteral("btnCollateShapesTop"), QStringLiteral("Collate Top"));
    AddRibbonItem(QStringLiteral("btnCollateShapesBottom"), QStringLiteral("Collate Bottom"));
    AddRibbonItem(QStringLiteral("btnStretchShapesLeft"), QStringLiteral("Stretch Left"));
    AddRibbonItem(QStringLiteral("btnStretchShapesRight"), QStringLiteral("Stretch Right"));
    AddRibbonItem(QStringLiteral("btnStretchShapesTop"), QStringLiteral("Stretch Top"));
    AddRibbonItem(QStringLiteral("btnStretchShapesBottom"), QStringLiteral("Stretch Bottom"));
    AddRibbonItem(QStringLiteral("btnSendToAppendix"), QStringLiteral("Send to Appendix"));
    AddRibbonItem(QStringLiteral("btnChangeTextToCamel"), QStringLiteral("Change to Camel"));
    AddRibbonItem(QStringLiteral("btnChangeTextToToggleCase"), QStringLiteral("Change to Toggle Case"));
    AddRibbonItem(QStringLiteral("btnChangeTextToUpperCase"), QStringLiteral("Change to Upper Case"));
    AddRibbonItem(QStringLiteral("btnChangeTextToLowerCase"), QStringLiteral("Change to Lower Case"));
    AddRibbonItem(QStringLiteral("btnChangeTextToSentenceText"), QStringLiteral("Change to Sentence Text"));
    AddRibbonItem(QStringLiteral("btnRemovePeriodFromText"), QStringLiteral("Remove Period From Text"));
    AddRibbonItem(QStringLiteral("btnAlignToSlideMiddleVertical"), QStringLiteral("Align to Slide Middle Vertical"));
    AddRibbonItem(QStringLiteral("btnAlignToSlideCenterHorizontal"), QStringLiteral("Align to Slide Center Horizontal"));
    AddRibbonItem(QStringLiteral("btnAlignToSlideCenterPoint"), QStringLiteral("Align to Slide Center"));
    AddRibbonItem(QStringLiteral("btnCopyPaste"), QStringLiteral("Duplicate Items on Slide(s)"));
    AddRibbonItem(QStringLiteral("btnBuildDiagrams"), QStringLiteral("Insert Harvey Ball"));
    AddRibbonItem(QStringLiteral("btnEditMargins"), QStringLiteral("Edit Margins"));
    AddRibbonItem(QStringLiteral("btnInsertLink"), QStringLiteral("Insert Link"));
    AddRibbonItem(QStringLiteral("btnConnectToTextBox"), QStringLiteral("Connect to Textbox"));
    AddRibbonItem(QStringLiteral("btnConnectToRectangle"), QStringLiteral("Connect to Rectangle"));
    AddRibbonItem(QStringLiteral("btnConnectToRoundedRectangle"), QStringLiteral("Connect to Rounded Rectangle"));
    AddRibbonItem(QStringLiteral("btnConnectToCircle"), QStringLiteral("Connect to Oval"));
    AddRibbonItem(QStringLiteral("btnShapeRerouteConnectors"), QStringLiteral("Reroute Connectors"));
    // The last entry of the table, with no default shortcut.
    AddRibbonItem(QStringLiteral("btnSwapConnector"), QStringLiteral("Swap Connector Ends"));
}

} // namespace zuvo
