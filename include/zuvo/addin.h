/*
 * zuvoAddinMac: the native half of the add-in.
 *
 * The add-in's macro code loads this library into the presentation program's
 * process and calls the functions below, always on the program's main thread.
 *
 * Conventions shared by every function:
 *  - Strings coming in are pointers to UTF-16 code units ended by a 0 unit.
 *    Strings going out are written as UTF-16 code units with no terminator;
 *    every length handed out counts UTF-16 units (a character outside the
 *    Basic Multilingual Plane counts 2).
 *  - Booleans are VbaBool: 0 is false, any other value reads as true, and
 *    values handed back are -1 (true) or 0 (false).
 *  - An int32_t result is -1 when the input was rejected or the work failed,
 *    0 for success without a count, and otherwise a count. A rejected call
 *    writes nothing into the caller's memory.
 *  - Callbacks are always invoked on the main thread. Texts and records passed
 *    to a callback are valid only while it runs.
 *
 * The header compiles as C11 and as C++.
 */
#ifndef ZUVO_ADDIN_H
#define ZUVO_ADDIN_H

#include <stdint.h>

#if defined(ZUVO_BUILDING_ADDIN)
#define ZUVO_API __attribute__((visibility("default")))
#else
#define ZUVO_API
#endif

#ifdef __cplusplus
extern "C" {
typedef char16_t ZuvoChar; /* one UTF-16 code unit */
#else
typedef uint16_t ZuvoChar; /* one UTF-16 code unit */
#endif

/* ------------------------------------------------------------------------
 * Records of the boundary (natural C layout, little-endian x86-64)
 * ------------------------------------------------------------------------ */

/* The 16-bit Boolean of the macro language: -1 true, 0 false. */
typedef int16_t VbaBool;

/* A point or a size, in points. */
typedef struct PointF {
    float X;
    float Y;
} PointF;

/* A four-part version number. */
typedef struct VersionStruct {
    int32_t Major;
    int32_t Minor;
    int32_t Build;
    int32_t Revision;
} VersionStruct;

/* One regular-expression match, offsets and lengths in UTF-16 units. */
typedef struct RegexMatchStruct {
    int32_t start;
    int32_t length;
} RegexMatchStruct;

/* One shape of the current selection. In an array, the members of a group
 * follow as records with IsGroupItem set and the group's Id in ParentId. */
typedef struct ShapeModelStruct {
    int32_t Id;             /* -1 for a shape the add-in created */
    float Left;
    float Top;
    float Width;
    float Height;
    int32_t ZOrderPosition;
    VbaBool IsSelected;
    VbaBool IsDeleted;
    VbaBool IsGroup;
    VbaBool IsGroupItem;
    int32_t ParentId;
    VbaBool IsConnector;
    int16_t Padding;        /* not significant */
    int32_t Type;           /* MsoShapeType raw value */
    int32_t AutoShapeType;  /* MsoAutoShapeType raw value */
    VbaBool ShouldPreserveAspectRatio;
    VbaBool LockAspectRatio;
    float Rotation;         /* degrees */
    VbaBool HasTextFrame;
    VbaBool HasText;
    int32_t DuplicatedFrom; /* for Id -1: the Id of the shape it copies */
} ShapeModelStruct;

/* The lengths of one search-bar command's texts, in UTF-16 units, without a
 * terminator. */
typedef struct SearchbarItemsAllocationStruct {
    int32_t IdLength;
    int32_t NameLength;
    int32_t ShortcutLength; /* 0 for a command without a shortcut */
    int32_t ImgUrlLength;   /* always 0 */
} SearchbarItemsAllocationStruct;

/* The caller's buffers for one search-bar command's texts. A buffer whose
 * length was reported as 0 is never used and may be null. */
typedef struct SearchbarItemPtrsStruct {
    ZuvoChar* IdPtr;
    ZuvoChar* NamePtr;
    ZuvoChar* ShortcutPtr;
    ZuvoChar* ImgUrlPtr; /* never read or written through */
} SearchbarItemPtrsStruct;

/* One use of a font family in the presentation (32 bytes apart in an array). */
typedef struct EditFontsFontVBAStruct {
    const ZuvoChar* fontNamePtr; /* the family name, ended by a 0 unit */
    int32_t fontNameCount;       /* not read: the name ends at its 0 unit */
    int32_t slideIndex;          /* the slide holding the use, from 1 (uses on slides) */
    int32_t masterIndex;         /* the master holding the use (uses on masters and layouts) */
    int32_t layoutIndex;         /* its layout, or -1 and -2 for the master itself */
    VbaBool isMasterOrLayout;
    VbaBool isChart;
    VbaBool isComplexFont;       /* used as a complex-script font */
} EditFontsFontVBAStruct;

/* The master and layout of one slide (16 bytes apart in an array). */
typedef struct SlideMasterLayoutVBATuple {
    int32_t slideIndex;
    int32_t masterIndex;
    int32_t layoutIndex;
    VbaBool MasterShapesShown;
} SlideMasterLayoutVBATuple;
/* One occurrence of a colour in the presentation, for Edit Colors. */
typedef struct EditColorsColorStruct {
    int32_t rgb;        /* 0x00RRGGBB; the top byte is carried, not read */
    int32_t slideIndex; /* the slide it occurs on, from 1 */
    int32_t colorType;  /* its roles: 1 shape fill, 2 outline, 4 font colour */
} EditColorsColorStruct;

/* One colour of a shape for the colour-fixing analysis, in and out. */
typedef struct FixColorsModelStruct {
    int32_t oldColor;       /* 0x00RRGGBB, in and out */
    int32_t newColorIndex;  /* out: the Index of the theme colour to use, or 0 */
    VbaBool outerCondition; /* out: -1 when it also dominates around the box */
    int16_t Padding;        /* not significant */
} FixColorsModelStruct;

/* One theme colour offered to the colour-fixing analysis. */
typedef struct ThemeColorPair {
    int32_t Color; /* 0x00RRGGBB */
    int32_t Index; /* the caller's own identifier, handed back as is */
} ThemeColorPair;

/* ------------------------------------------------------------------------
 * Lifecycle
 * ------------------------------------------------------------------------ */

/* Starts the native half: creates the application object when the process
 * has none, then brings up every process-wide service. Call it first.
 * Returns 0 whatever happened. */
ZUVO_API int32_t InitializeAddin(void);

/* Runs the start-up sequence again (diagnostics). */
ZUVO_API void test(void);

/* Records the presentation program's main window (the titled window that was
 * active last, else the first visible window) as the window the shortcuts
 * work in, provided it has an identifier that is not blank; otherwise keeps
 * what was recorded before. Returns 0. */
ZUVO_API int32_t SetMainWindowNumber(void);

/* Receives the scroll-wheel events of a hooked window, after the window has
 * had them: the horizontal and vertical deltas, and precise -1 when they are
 * in points (a trackpad or similar) or 0 when they count lines (a notched
 * wheel). Called on the main thread. */
typedef void (*ZuvoScrollWheelHandler)(double deltaX, double deltaY, VbaBool precise);

/* Hooks handler to the first window, in the order the windows were created,
 * whose title is exactly windowTitle. Hooking a window twice reports each
 * event twice. Returns the window's number, for UnHookMouseWheel, or -1 when
 * windowTitle is null or blank, handler is null or no window has that title. */
ZUVO_API int64_t HookMouseWheel(const ZuvoChar* windowTitle, ZuvoScrollWheelHandler handler);

/* Ends every hook of the window with that number. Returns 0. */
ZUVO_API int32_t UnHookMouseWheel(int64_t windowNumber);

/* Opens the uninstaller application of the program folder. Returns 0; whether
 * it opened is not reported. */
ZUVO_API int32_t UninstallAddin(void);

/* Receives the outcome of an update check or download: -1 true, 0 false. */
typedef void (*ZuvoUpdateCompletion)(VbaBool succeeded);

/* Asks the back end whether a newer version of the add-in exists. Returns 0
 * at once (-1 and nothing started when completed is null); completed later
 * receives -1 when the back end answered the check with a 2xx status, 0 on
 * any other answer or failure. */
ZUVO_API int32_t CheckForUpdates(ZuvoUpdateCompletion completed);

/* Downloads the installer package (over https) into "/Updates/zuvo-Update.pkg"
 * of the user data folder, replacing the previous one in one step. Returns 0
 * at once (-1 and nothing started when completed is null); completed later
 * receives -1 once the installer is stored, 0 when it is not (the previous
 * one then stays). */
ZUVO_API int32_t DownloadUpdate(ZuvoUpdateCompletion completed);

/* Hands the downloaded installer to the desktop, which opens it with the
 * application assigned to installer packages, and stores true under the
 * setting "newVersion" so that the next start shows the release notes once.
 * Returns 0; whether the installer opened is not reported. */
ZUVO_API int32_t OpenUpdateFile(void);

/* Shows, in a window of its own, the back end's release notes from the
 * running version on, and returns once the window is on screen. Each call
 * opens one more window; closeAllWindows closes them. */
ZUVO_API void showReleaseNotes(void);

/* ------------------------------------------------------------------------
 * Commands and shortcuts
 * ------------------------------------------------------------------------ */

/* A predicate of the macro code, asked on the main thread while a key is
 * being pressed: -1 (any non-zero value) for yes, 0 for no. */
typedef VbaBool (*ZuvoShortcutPredicate)(void);

/* The macro code's action for a command, run on the main thread. */
typedef void (*ZuvoCommandAction)(void);

/* Sets up the command registry: the built-in commands (176, 170 of them
 * offered in the search bar) with their default key sequences, and a monitor
 * of the program's key presses that runs the command of a typed key sequence
 * on a later pass of the main loop and keeps those keys from the program.
 * Key sequences count only while a user is signed in and shortcutsEnabled
 * says yes; keys without a modifier only while modifierFreeAllowed says yes
 * too. A null predicate reads as no. The first call builds the registry and
 * installs the monitor; a later call only replaces the two predicates.
 * Returns 0. */
ZUVO_API int32_t InitializeZuvoShortcuts(ZuvoShortcutPredicate shortcutsEnabled,
                                         ZuvoShortcutPredicate modifierFreeAllowed);

/* Binds action to the command with that id when the command has no action
 * yet (the search-bar command and the ten commands that hand the program its
 * own formatting shortcuts keep theirs), and names the command's icon
 * (imageName trimmed; a blank one gives "beta"). An id that is not
 * registered changes nothing; an empty one is logged. Returns 0, or -1
 * (nothing changed) for a null id, action or imageName. */
ZUVO_API int32_t SetzuvoShortcutAction(const ZuvoChar* id, ZuvoCommandAction action, const ZuvoChar* imageName);

/* Runs the command with that id (exact, case-sensitive) on a later pass of
 * the main loop, after the caller has returned. An unknown id is logged as
 * "Id Not Found: " + id. Returns 0, or -1 for a null id. */
ZUVO_API int32_t CallActionById(const ZuvoChar* idPtr);

/* ------------------------------------------------------------------------
 * Search bar
 * ------------------------------------------------------------------------ */

/* The number of commands the search bar offers (the registry's search-bar
 * commands, in registration order; 0 before InitializeZuvoShortcuts): the
 * first of the three calls that copy them to the caller. The argument is
 * ignored. */
ZUVO_API int32_t InitzuvoSearchBar(void* unused);

/* Writes one record per search-bar command, in the order counted: the
 * lengths of its id, name and shortcut text. Returns 0, or -1 (writing
 * nothing) when arrayCount is not the number of commands or the array is null
 * while commands are expected. */
ZUVO_API int32_t GetSearchBarItemsAllocationSize(SearchbarItemsAllocationStruct* allocationStructsArraysPtr,
                                                 int32_t arrayCount);

/* Copies each search-bar command's id, name and shortcut text into the
 * buffers of its record, exactly as many units as reported, with no
 * terminator; an empty text touches nothing. Returns 0, or -1 (writing
 * nothing) when count is not the number of commands, or the array or a buffer
 * that would receive units is null. */
ZUVO_API int32_t GetSearchBarItems(SearchbarItemPtrsStruct* itemPtrsArrayPtr, int32_t count);

/* Asks the macro code to report the current selection through setEnabled;
 * called, on the main thread, each time the search bar opens. */
typedef void (*ZuvoRecommendationsRequest)(void);

/* Stores the macro code's request for the selection context. The store
 * happens on a later pass of the main loop; a later call replaces it. Until
 * one is stored, the bar opens with the context reported last. Returns 0, or
 * -1 when vbaSetRecommendationsFunc is null. */
ZUVO_API int32_t setSearchBarRecommendations(ZuvoRecommendationsRequest vbaSetRecommendationsFunc);

/* Opens the search bar centred on the program's main window, as the key
 * window, with the commands the selection context offers: it asks for the
 * context first, and a bar already open is closed first. The bar closes when
 * a command runs from it, on Escape, when it stops being the key window, and
 * through HideZuvoBar. Returns 0 once the bar is shown. */
ZUVO_API int32_t ShowZuvoBar(void);

/* Closes the search bar. Returns 0, also when none is open. */
ZUVO_API int32_t HideZuvoBar(void);

/* ------------------------------------------------------------------------
 * Message boxes and diagnostics
 * ------------------------------------------------------------------------ */

/* The message box's icon (alertType): any value other than ZUVO_ALERT_INFO
 * shows the warning icon. */
enum {
    ZUVO_ALERT_WARNING = 0,
    ZUVO_ALERT_INFO = 1
};

/* The message box's buttons (buttons), primary (right) first; any value not
 * listed shows "Ok" alone. */
enum {
    ZUVO_BUTTONS_OK = 0,                     /* "Ok" */
    ZUVO_BUTTONS_OK_CANCEL = 1,              /* "Ok", "Cancel" */
    ZUVO_BUTTONS_YES_NO = 2,                 /* "Yes", "No" */
    ZUVO_BUTTONS_CURRENT_OR_ALL_SLIDES = 3,  /* "Current Slide", "All Slides" */
    ZUVO_BUTTONS_SIGN_IN = 4                 /* "Sign In" */
};

/* The answer of a message box (getZuvoMsgBox). */
enum {
    ZUVO_ANSWER_NONE_YET = -1,  /* no box has closed since the process started */
    ZUVO_ANSWER_SECONDARY = 0,  /* the secondary button, Escape, or closed without an answer */
    ZUVO_ANSWER_PRIMARY = 1     /* the primary button, or Return while it was highlighted */
};

/* Shows the add-in's message box, modally, above any modal window of the
 * add-in that is open, and returns when it has closed. title and message are
 * shown as they are; alertType is a ZUVO_ALERT_ value and buttons a
 * ZUVO_BUTTONS_ value. Answering the ZUVO_BUTTONS_SIGN_IN box with its button
 * or Return then calls the sign-in request stored with setLogin, if one is
 * stored. Read the answer with getZuvoMsgBox. A null text shows nothing. */
ZUVO_API void showZuvoMsgBox(const ZuvoChar* title, const ZuvoChar* message, int32_t alertType, int32_t buttons);

/* The answer (ZUVO_ANSWER_) of the last message box that closed. Also
 * written to standard output as a line. Reading it changes nothing. */
ZUVO_API int32_t getZuvoMsgBox(void);

/* Shows a plain alert with the path of the add-in's user data folder and
 * returns when it is dismissed. */
ZUVO_API void popup(void);

/* ------------------------------------------------------------------------
 * Sign-in and logging
 * ------------------------------------------------------------------------ */

/* The result of an interactive sign-in. Today only ZUVO_SIGN_IN_SUCCESS and
 * ZUVO_SIGN_IN_UNEXPECTED_ERROR (every failure, a closed sign-in page
 * included) are produced; the others keep their values for the macro code,
 * which may test for them. 4 is not used. */
enum {
    ZUVO_SIGN_IN_UNEXPECTED_ERROR = 0,
    ZUVO_SIGN_IN_NO_INTERNET = 1,
    ZUVO_SIGN_IN_WRONG_USERNAME_OR_PASSWORD = 2,
    ZUVO_SIGN_IN_SUCCESS = 3,
    ZUVO_SIGN_IN_CANCELED = 5
};

/* Receives the outcome of SignIn: success -1 exactly when result is
 * ZUVO_SIGN_IN_SUCCESS, and the result (ZUVO_SIGN_IN_). */
typedef void (*ZuvoSignInCompletion)(VbaBool success, int32_t result);
/* Receives the outcome of SignInSilent: -1 signed in, 0 not. */
typedef void (*ZuvoSilentSignInCompletion)(VbaBool success);
/* Asks the macro code to start a sign-in. */
typedef void (*ZuvoSignInRequest)(void);

/* Starts the interactive sign-in: the sign-in page, unless the remembered
 * user still has a token. Returns 0 at once (-1 and nothing started when
 * completedDel is null); completedDel later receives the outcome. */
ZUVO_API int32_t SignIn(ZuvoSignInCompletion completedDel);

/* Starts the silent sign-in with the remembered user or the cached account,
 * never showing a page. Returns 0 at once (-1 and nothing started when
 * completedDel is null). A sign-in counts as under way until completedDel is
 * called with the outcome. */
ZUVO_API int32_t SignInSilent(ZuvoSilentSignInCompletion completedDel);

/* Signs the user out: the signed-in user, the token and the remembered user
 * are gone when it returns; the cached accounts are removed afterwards.
 * Returns 0. */
ZUVO_API int32_t SignOut(void);

/* Stores the macro code's sign-in request, through which the add-in asks for
 * a sign-in (the search-bar command while nobody is signed in). The store
 * happens on a later pass of the main loop; a later call replaces it. Returns
 * 0, or -1 when vbaSignInFun is null. */
ZUVO_API int32_t setLogin(ZuvoSignInRequest vbaSignInFun);

/* The levels of a log entry, least severe first. */
enum {
    ZUVO_LOG_DEBUG = 1,
    ZUVO_LOG_INFO = 2,
    ZUVO_LOG_ERROR = 3,
    ZUVO_LOG_FATAL = 4
};

/* Logs message at level (ZUVO_LOG_). The entry's
 * function text is "(VBA) " + functionName + " \n powerpoint version: " and
 * the three version parts joined by ".". Debug entries reach only the
 * developer-mode log file; the others also go to the back end. A message that
 * is empty once tabs and spaces (any Unicode space separator, not line
 * breaks) are trimmed logs nothing. An Info entry whose functionName is a
 * command id counts as a use of that command for the search bar. Returns 0,
 * or -1 for a level outside ZUVO_LOG_DEBUG to ZUVO_LOG_FATAL or a null text.
 * Never waits for the log. */
ZUVO_API int32_t LogNew(int32_t level, int32_t versionMajor, int32_t versionMinor, int32_t versionBuild,
                        const ZuvoChar* functionName, const ZuvoChar* message);

/* ------------------------------------------------------------------------
 * Settings, version and environment
 * ------------------------------------------------------------------------ */

/* A modifier key, as GetPressedModifier reports it. */
enum {
    ZUVO_MODIFIER_NONE = 0,
    ZUVO_MODIFIER_FN = 1,
    ZUVO_MODIFIER_SHIFT = 2,
    ZUVO_MODIFIER_CONTROL = 4,
    ZUVO_MODIFIER_OPTION = 8,
    ZUVO_MODIFIER_COMMAND = 16
};

/* The one modifier key held alone at this moment (ZUVO_MODIFIER_);
 * ZUVO_MODIFIER_NONE for none, several, or any other flag with it. The Fn key
 * is not reported on this platform. */
ZUVO_API int32_t GetPressedModifier(void);

/* Writes the four parts of the add-in's version into *version ("99.99.99.99"
 * when the program folder holds no version). Returns 0, or -1 for a null
 * pointer. */
ZUVO_API int32_t GetCurrentVersion(VersionStruct* version);

/* The server environments. */
enum {
    ZUVO_ENVIRONMENT_PRODUCTION = 0,
    ZUVO_ENVIRONMENT_STAGING = 1,
    ZUVO_ENVIRONMENT_DEVELOPMENT = 2
};

/* The server environment the add-in was built for (ZUVO_ENVIRONMENT_). */
ZUVO_API int32_t GetEnvironment(void);

/* Restores every setting to its default and saves them. Returns 0. */
ZUVO_API int32_t ResetAllSettingsValues(void);

/* Sets the Boolean setting of that name and saves the settings. Names:
 * "ShortcutsEnabled", "AutoSwitchTozuvo", "FlipAIEditingDirection",
 * "newVersion" and "AnchorShape"; any other name is logged and changes
 * nothing. Names match exactly, untrimmed. Returns 0, or -1 for a null name or
 * one of only spaces and tabs. */
ZUVO_API int32_t SetSettingsBoolean(const ZuvoChar* name, VbaBool value);

/* The Boolean setting of that name: "ShortcutsEnabled", "AutoSwitchTozuvo",
 * "anchorShape", "FavFeaturesEnabled", "FlipAIEditingDirection" or
 * "newVersion". -1 for true; 0 for false, an unknown, blank or null name. */
ZUVO_API VbaBool GetSettingsBoolean(const ZuvoChar* name);

/* ------------------------------------------------------------------------
 * Colours, fonts, favourites and undo
 * ------------------------------------------------------------------------ */

/* A lighter variant of the colour red, green, blue (each 0 to 255), in an
 * integer hue-luminosity-saturation space of 0 to 240: the luminosity moves
 * by amount (0 to 1; up to 2 is valid) from its own value towards about
 * halfway to white. Returns 0x00BBGGRR (red in the low byte). Channels
 * outside 0 to 255 are held to it; an amount that is not finite or would
 * leave the range is held so that every call gives a colour. */
ZUVO_API int32_t LightenBGRColor(int32_t red, int32_t green, int32_t blue, float amount);

/* A darker variant of the colour, as LightenBGRColor: amount 0 takes a third
 * of the luminosity away, amount 1 gives black. Returns 0x00BBGGRR. */
ZUVO_API int32_t DarkenBGRColor(int32_t red, int32_t green, int32_t blue, float amount);

/* Lets the user pick any colour in a modal panel (Return is OK; Escape and
 * the close box cancel). Returns the colour as 0x00BBGGRR after OK, -1 after
 * a cancel or when no window can be shown. */
ZUVO_API int32_t ShowColorPicker(void);

/* Undoes the last action of the presentation program's frontmost visible
 * document window. Returns 0 when an action was undone, -1 when there is no
 * such window or nothing to undo. */
ZUVO_API int32_t Undo(void);

/* Replaces the favourite command ids with the count texts of ids, in order and
 * unchanged, and saves the settings; a count below 1 empties the list.
 * Returns 0, or -1 (nothing changed) when count is at least 1 and the array
 * or one of its texts is null. */
ZUVO_API int32_t SetFavFeatures(const ZuvoChar* const* ids, int32_t count);

/* Length then fetch, step 1: with capacity at least the number n of
 * favourites, writes the length of each (UTF-16 units) into lengths[0..n-1].
 * Returns n; with a smaller capacity (negative included) writes nothing,
 * whatever the pointer. -1 for a null array when there are lengths to
 * write. */
ZUVO_API int32_t GetFavFeaturesLength(int32_t* lengths, int32_t capacity);

/* Length then fetch, step 2: with capacity exactly the number n of favourites
 * (n > 0), copies favourite i into buffers[i] (UTF-16 units, no terminator)
 * and returns 0. Any other capacity writes nothing and returns n. -1 (nothing
 * written) for a null array or buffer. */
ZUVO_API int32_t GetFavFeatures(ZuvoChar* const* buffers, int32_t capacity);

/* Length then fetch, step 1: measures the installed font families (no empty
 * names) and, with capacity at least their number n, writes the length of
 * each (UTF-16 units) into lengths[0..n-1]. Returns n; with a smaller
 * capacity (negative included) writes nothing, whatever the pointer. -1
 * (nothing written) for a null array when there are lengths to write. */
ZUVO_API int32_t GetFontFamiliesLength(int32_t* lengths, int32_t capacity);

/* Length then fetch, step 2: copies the families that the last
 * GetFontFamiliesLength measured (measured now if none was) into buffers[i]
 * (UTF-16 units, no terminator) when capacity is at least their number n.
 * Returns n; with a smaller capacity (negative included) writes nothing,
 * whatever the pointer. -1 (nothing written) for a null array or a null
 * buffer among the first n when there are names to copy. */
ZUVO_API int32_t GetFontFamilies(ZuvoChar* const* buffers, int32_t capacity);

/* ------------------------------------------------------------------------
 * Table rows and columns
 * ------------------------------------------------------------------------ */

/* The shapes of a table made of loose shapes go in as count records, each
 * group followed by its members (IsGroupItem set, the group's Id in
 * ParentId). Columns are found by the shapes' horizontal overlap, rows by
 * their vertical overlap; a shape spanning nearly the whole table (a header)
 * belongs to no column or row. Records come back regrouped, each group
 * followed by its members, so the caller matches them by Id. New shapes carry
 * Id -1, the Id of the shape to copy in DuplicatedFrom, and IsSelected; shapes
 * to delete carry IsDeleted. With resize set the table is scaled back to the
 * width (or height) it had; with preserveAspect set, shapes whose
 * ShouldPreserveAspectRatio is set keep their proportions while scaled.
 *
 * Adding is calculate then fetch: the calculating call parks its result for
 * 60 seconds and returns the number of records; the fetching call copies them
 * into a caller array of exactly that many. */

/* Adds a column of copies of the rightmost column on its right, or of the
 * leftmost column on its left when the setting "FlipAIEditingDirection" is
 * on. Parks the shapes of every column found, column by column from the left,
 * then the copies, for AddColGetResult. Returns the number of records parked
 * (0 when no column was found), or -1 for a null pointer or a count of 0 or
 * less, parking nothing. */
ZUVO_API int32_t AddColCalculate(const ShapeModelStruct* shapes, int32_t count, VbaBool resize, VbaBool preserveAspect);

/* The side of AddColToRight: any value other than ZUVO_SIDE_RIGHT means the
 * left. */
enum {
    ZUVO_SIDE_LEFT = 0,
    ZUVO_SIDE_RIGHT = 1
};

/* As AddColCalculate, on the side given (ZUVO_SIDE_), whatever the setting
 * says. Replaces a result of AddColCalculate that was not fetched yet. */
ZUVO_API int32_t AddColToRight(const ShapeModelStruct* shapes, int32_t count, VbaBool resize, VbaBool preserveAspect, int32_t side);

/* Copies the records parked by AddColCalculate or AddColToRight into result
 * and drops them: 0. Returns -1 and writes nothing when nothing is parked
 * (never, fetched already, 60 seconds old, or an empty result), when result
 * is null, or when count is not the number parked; in the last case the
 * records stay parked for a call with the right count. */
ZUVO_API int32_t AddColGetResult(ShapeModelStruct* result, int32_t count);

/* Adds a row of copies of the bottom row below it when toBottom is set, or of
 * the top row above it. Parks the shapes of every row found, row by row from
 * the top, then the copies, for AddRowGetResult. Returns as AddColCalculate. */
ZUVO_API int32_t AddRowCalculatess(const ShapeModelStruct* shapes, int32_t count, VbaBool resize, VbaBool preserveAspect, VbaBool toBottom);

/* Fetches the records parked by AddRowCalculatess, as AddColGetResult. */
ZUVO_API int32_t AddRowGetResult(ShapeModelStruct* result, int32_t count);

/* Marks the shapes of the rightmost column deleted, or of the leftmost when
 * the setting "FlipAIEditingDirection" is on; with resize set the rest is
 * scaled back to the table's width. Writes every shape back over shapes, in
 * the order given, and returns the number of records written (never more
 * than count; 0, writing nothing, when no column was found), or -1 for a null
 * pointer or a count of 0 or less. */
ZUVO_API int32_t RemoveColCalculate(ShapeModelStruct* shapes, int32_t count, VbaBool resize, VbaBool preserveAspect);

/* As RemoveColCalculate for the bottom row, whatever the setting says. */
ZUVO_API int32_t RemoveRowCalculate(ShapeModelStruct* shapes, int32_t count, VbaBool resize, VbaBool preserveAspect);

/* ------------------------------------------------------------------------
 * Geometry
 * ------------------------------------------------------------------------ */

/* The new start of the span from position to position + size mirrored about
 * axisSum / 2: axisSum - (position + size). */
ZUVO_API float FlipShapeNewPos(float position, float size, float axisSum);

/* Writes the frame of the main screen (the screen of the focused window,
 * else the primary screen) in points, with the origin at the bottom-left
 * corner of the primary screen and y growing upwards. Writes nothing when
 * there is no screen. Returns 0; -1 (writing nothing) for a null pointer. */
ZUVO_API int32_t GetCurrentScreen(float* x, float* y, float* width, float* height);

/* The new width (isWidth true) or height of a shape rotated by rotation
 * degrees whose bounding box is scaled by factorH horizontally and factorV
 * vertically: size + size*(factorH-1)*|cos| + size*(factorV-1)*|sin| for the
 * width, with cos and sin exchanged for the height. Rotations of exactly 0,
 * 90, 180 and 270 use exact values. */
ZUVO_API float ResizeShapeNewSize(VbaBool isWidth, float size, float rotation, float factorH, float factorV);

/* The new start of a span whose centre is scaled by factor about reference:
 * factor*(position + oldSize/2 - reference) - newSize/2 + reference. */
ZUVO_API float ResizeShapeNewPos(float position, float oldSize, float newSize, float factor, float reference);

/* Writes into *result the point at angle radians on the circle of radius
 * around *centre; angle 0 is straight above the centre on a slide (y grows
 * downwards) and angles grow clockwise. Returns 0; -1 (writing nothing) for
 * a radius of exactly 0 or a null pointer. */
ZUVO_API int32_t GetPosOnCircle(const PointF* centre, PointF* result, float radius, float angle);

/* The angle at *vertex between the directions to *p1 and *p2, classified as
 * 0 (60 degrees or less), pi/2 (between) or pi (120 degrees or more); 0 when
 * the vertex lies on either point. -1.0 for a null pointer. */
ZUVO_API float GetAngleRadians(const PointF* vertex, const PointF* p1, const PointF* p2);

/* Line-head (arrow-head) size codes, smallest first, and the two answers of
 * ResizeLineHead that are not sizes. */
enum {
    ZUVO_LINE_HEAD_TOO_SMALL = -1, /* below the smallest size */
    ZUVO_LINE_HEAD_UNKNOWN = 0,    /* the code given was not a size */
    ZUVO_LINE_HEAD_SMALL = 1,
    ZUVO_LINE_HEAD_MEDIUM = 2,
    ZUVO_LINE_HEAD_LARGE = 3
};

/* The line-head size code after scaling by ratio: SMALL gives TOO_SMALL;
 * MEDIUM gives SMALL for a ratio of at least 0.77, else TOO_SMALL; LARGE
 * gives MEDIUM from 0.74, SMALL from 0.57, else TOO_SMALL; any other code
 * gives UNKNOWN. */
ZUVO_API int32_t ResizeLineHead(int32_t size, float ratio);

/* A shape's reference point, as a bit set: one bit of each axis. */
enum {
    ZUVO_POSITION_LEFT = 1,
    ZUVO_POSITION_MIDDLE = 2,
    ZUVO_POSITION_RIGHT = 4,
    ZUVO_POSITION_TOP = 8,
    ZUVO_POSITION_CENTER = 16,
    ZUVO_POSITION_BOTTOM = 32
};

/* Moves a resized shape's top-left corner (*left, *top: the position before
 * the resize) so that its reference point stays in place. relativePosition
 * is a ZUVO_POSITION_ bit set; MIDDLE wins over RIGHT and CENTER over
 * BOTTOM. Returns 0; -1 (writing nothing) for a null pointer. */
ZUVO_API int32_t ResizeGetNewPos(float* left, float* top, int32_t relativePosition, float newWidth, float newHeight,
                                 float oldWidth, float oldHeight);

/* ------------------------------------------------------------------------
 * Matrix and resize windows
 * ------------------------------------------------------------------------ */

/* Lays the shapes out as a grid of rows x cols cells, filled row by row in
 * the order of the records: the first cell is centred on the centre of the
 * shape whose Id is topLeftShapeID, each column is as wide as its widest
 * shape and each row as tall as its tallest, neighbouring cells are hSpacing
 * and vSpacing points apart, and each shape is centred in its cell. Shapes
 * beyond rows x cols keep their place. A grid passing the slide's right or
 * bottom edge is moved back by the overhang. Only Left and Top of the listed
 * shapes change; group members come back as they went in (the caller moves
 * them with their group). With fewer than two shapes, or rows or cols 0,
 * nothing moves. Writes the records back over selectedShapesPtr, regrouped
 * (match them by Id), and returns 0. Returns -1 and writes nothing for a null
 * pointer, a count of 0 or less, a negative rows or cols, an anchor Id that
 * no listed shape has, or a group member whose group is not among the
 * records (the last two are logged). */
ZUVO_API int32_t AlignMatrix(ShapeModelStruct* selectedShapesPtr, int32_t shapesCount, int32_t topLeftShapeID, float slideWidth, float slideHeight, int32_t rows, int32_t cols, float hSpacing, float vSpacing);

/* Sorts the shapes into columns, left to right, or into rows, top to bottom,
 * when rowsInstead is set. Writes the records of each group in turn over
 * shapes (each group's shapes followed by their members) and the number of
 * records of each group into groupSizes, which holds count entries; entries
 * and records past the result keep what they held. Shapes that belong to no
 * group (a header spanning nearly the whole table) are not written. Returns
 * the number of groups, or -1 for a null pointer or a count of 0 or less. */
ZUVO_API int32_t GetColsOrRowsFromShapes(ShapeModelStruct* shapes, int32_t* groupSizes, int32_t count, VbaBool rowsInstead);

/* The axis of a spacing (a VbaBool: is it the vertical one?). */
enum {
    ZUVO_SPACING_HORIZONTAL = 0,
    ZUVO_SPACING_VERTICAL = -1
};

/* Hears each change the user makes in the matrix-spacing window: the spacing
 * in whole points (truncated toward zero) and its axis (ZUVO_SPACING_). */
typedef void (*ZuvoMatrixSpacingCallback)(int32_t value, VbaBool isVertical);

/* Opens the "Change Matrix Spacing" window over the two starting spacings
 * (points, taken as they are) and runs it modally until the user closes it
 * with Escape or its close button. The window offers 0 to 300 points in steps
 * of 10 for each axis, with a field and a slider. Every change the user makes
 * is passed to callback on the main thread, on a later pass of the window's
 * event loop, in the order made, and carries the spacing as it is when the
 * callback runs; the opening values are not reported. A change made as the
 * window closes is passed before the function returns, and nothing is passed
 * after. Returns 0 once the window has closed, or -1 without opening anything
 * for a null callback or before InitializeAddin in a process without an
 * application object. */
ZUVO_API int32_t ShowChangeMatrixSpacing(int32_t horizontal, int32_t vertical, ZuvoMatrixSpacingCallback callback);

/* Opens the "Resize Selection" window over the selection's width and height
 * (points) and runs it modally. When the user confirms with "Resize" or
 * Return, writes the target value (the percentage, or the target width or
 * height in points), its kind (0 percentage, 1 width, 2 height), the
 * reference point kept in place (a bit set: Left 1, Middle 2, Right 4, Top 8,
 * Center 16, Bottom 32) and what else to scale (a bit set: font sizes 1, line
 * weights 2, text margins 4, text indents 8), and returns 0. Returns -1,
 * writing nothing, when the window was closed otherwise, and without opening
 * anything for a null pointer or in a process that cannot show windows. */
ZUVO_API int32_t ShowMagicResize(float* newValue, int32_t* valueType, int32_t* relativePosition, int32_t* resizeOptions,
                                 float width, float height);

/* Hears the slide size the user applied in the slide-size window: the size
 * type (the presentation program's slide-size number), the width and height
 * in inches, and the two options as 1 (ticked) or 0: "Don't preserve aspect
 * ratios in masters and layouts" and "Preserve Presentation colors and
 * design". */
typedef void (*ZuvoResizeSlidesCallback)(int32_t sizeType, double width, double height, int32_t preserveAspectInMaster,
                                         int32_t preserveColorsAndDesign);

/* Opens the slide-size window on the presentation's size type and its width
 * and height in inches, and runs it modally. Apply with a new size calls
 * model once, on the main thread, before the window closes. Apply with the
 * current size (the same standard size, or a custom size within half a point
 * of the current one) closes the window and then shows the message box
 * "Resize Slides" before this returns, without calling model. A size type
 * that names no size opens on "35MM" and counts as that size. Cancel, Escape
 * and the close button call nothing. Opens nothing for a null model or in a
 * process that cannot show windows. */
ZUVO_API void showResizeSlides(int32_t selectedItem, double width, double height, ZuvoResizeSlidesCallback model);

/* ------------------------------------------------------------------------
 * Images and templates
 * ------------------------------------------------------------------------ */

/* Replaces the picture file at imgPath with a JPEG of its top-left part,
 * imgWidthPerc and imgHeightPerc percent of its width and height (each above
 * 0 and at most 100). The file is replaced as a whole or not at all. Returns
 * -1 when the file was rewritten, 0 otherwise (blank path, bad percentage,
 * missing or unreadable file, failed write). */
ZUVO_API VbaBool CropImage(const ZuvoChar* imgPath, float imgWidthPerc, float imgHeightPerc);

/* Replaces the picture file at imgPath with a JPEG of the part that starts
 * leftmost pixels from its left edge at its top edge and measures width and
 * height percent of the picture, clipped to the picture. topmost has no
 * effect. Returns -1 when the file was rewritten, 0 otherwise (blank path,
 * missing or unreadable file, a size that is not a positive number, a part
 * outside the picture, failed write). */
ZUVO_API VbaBool cropImageFromTo(const ZuvoChar* imgPath, float leftmost, float topmost, float width, float height);

/* Runs a modal save panel showing the folder dirPtr with the name namePtr
 * proposed. When extensionPtr (blanks and tabs trimmed) is not empty, only
 * that type is offered and the name gets that extension. When the user
 * chooses a file whose path is shorter than bufferSize UTF-16 units, the path
 * is written into outputPtr without a terminator, so at least one unit stays
 * unwritten. Returns 0 after a choice and after Cancel (nothing written);
 * -1, writing nothing, when bufferSize is 0 or less, a pointer is null, the
 * path does not fit or the panel cannot run. */
ZUVO_API int32_t OpenSaveDialog(const ZuvoChar* dirPtr, const ZuvoChar* namePtr, const ZuvoChar* extensionPtr,
                                ZuvoChar* outputPtr, int32_t bufferSize);

/* Re-encodes every picture in the folder "Compress" of the user data folder
 * as a JPEG of quality 50 beside it, under its name with the extension
 * ".jpg" (a.png gives a.jpg; b.jpg is replaced). Other files are left alone
 * and nothing is deleted; failures are skipped silently. */
ZUVO_API void compressImages(void);

/* ------------------------------------------------------------------------
 * Regular expressions and selection context
 * ------------------------------------------------------------------------ */

/* Finds every match of pattern (ICU syntax) in text, case-insensitively when
 * caseSensitive is 0, and parks their ranges for RegexMatchGetResult for 60
 * seconds, replacing ranges parked before. Returns the number of matches;
 * -1, parking nothing, for a null pointer, an empty or invalid pattern, or a
 * search that runs past its time limit. */
ZUVO_API int32_t RegexMatchCalculate(const ZuvoChar* text, const ZuvoChar* pattern, VbaBool caseSensitive);

/* Copies the ranges parked by RegexMatchCalculate into buffer (start and
 * length in UTF-16 units of the searched text) and forgets them. Returns 0;
 * -1, writing nothing, when nothing is parked, the ranges expired, none were
 * found, count differs from their number (they stay parked) or buffer is
 * null. */
ZUVO_API int32_t RegexMatchGetResult(RegexMatchStruct* buffer, int32_t count);

/* Replaces every case-insensitive match of find in text by the template
 * replacement ($0-$9 insert the match or a group, a backslash takes the next
 * character literally). A find that is exactly one of "i.e.", "e.g.",
 * "a.m.", "p.m.", "vs.", "etc." or their upper-case forms matches as a whole
 * word, taken literally; any other find is a pattern. Let n be the result's
 * length in UTF-16 units: when bufferSize is less than n, writes nothing and
 * returns n; otherwise writes the n units into output without a terminator
 * and returns 0. Returns -1, writing nothing, for a null pointer, a negative
 * bufferSize, an empty or invalid find, or a search past its time limit. */
ZUVO_API int32_t RegexReplace(const ZuvoChar* text, const ZuvoChar* find, const ZuvoChar* replacement,
                              ZuvoChar* output, int32_t bufferSize);

/* The kinds of fact setEnabled reports. The FLAG kinds set a flag (value 0
 * false, any other true); the KEY kinds, with value 1, add a context key that
 * moves matching commands up in the search bar (other values do nothing). */
enum {
    ZUVO_SELECTION_FLAG_CHANGE_ICONS = 0,       /* icons can be changed */
    ZUVO_SELECTION_FLAG_AGENDA = 1,             /* an agenda */
    ZUVO_SELECTION_FLAG_GPT = 2,                /* text for generative rewriting */
    ZUVO_SELECTION_FLAG_RESIZE = 3,             /* slides resized */
    ZUVO_SELECTION_FLAG_EDIT_STAMP = 4,         /* a stamp can be edited */
    ZUVO_SELECTION_KEY_TEXT = 5,                /* text or a text box */
    ZUVO_SELECTION_KEY_RESIZED_SLIDE = 6,       /* kept through every clearing once reported */
    ZUVO_SELECTION_KEY_CAN_ENCLOSE_ICONS = 7,
    ZUVO_SELECTION_KEY_CAN_ALIGN_LEFT = 8,
    ZUVO_SELECTION_KEY_CAN_ALIGN_MIDDLE = 9,
    ZUVO_SELECTION_KEY_CAN_ALIGN_TOP = 10,
    ZUVO_SELECTION_KEY_CAN_ALIGN_CENTER = 11,
    ZUVO_SELECTION_KEY_CAN_ALIGN_PROCESS = 12,
    ZUVO_SELECTION_KEY_CAN_ALIGN_AS_MATRIX = 13,
    ZUVO_SELECTION_KEY_CAN_GROUP = 14,
    ZUVO_SELECTION_KEY_EMPTY = 15,              /* nothing selected: clears the keys first */
    ZUVO_SELECTION_KEY_CAN_CHANGE_ICONS = 16,
    ZUVO_SELECTION_KEY_STAMP = 17,              /* a stamp is selected */
    ZUVO_SELECTION_FLAG_CONNECTORS = 18         /* connectors */
};

/* Reports one fact about the program's current selection, for the search
 * bar: kind is a ZUVO_SELECTION_ value. Every kind that is not a KEY kind
 * (any unknown kind too) then clears the context keys, all but
 * ZUVO_SELECTION_KEY_RESIZED_SLIDE's, which stays once reported. */
ZUVO_API void setEnabled(int32_t kind, int32_t value);

/* ------------------------------------------------------------------------
 * Tool windows
 * ------------------------------------------------------------------------ */

/* Shows the waiting window with the loader picture and returns at once. A
 * waiting window that is open already is closed first. */
ZUVO_API void showLoader(void);

/* Closes the waiting window that showLoader or showInstallerLoader opened
 * last, if it is still open; either close function closes either window.
 * Also stops the tool windows' key handling and clears the message-box
 * state. Does nothing when no waiting window was shown since the last
 * close. */
ZUVO_API void closeLoader(void);

/* As showLoader, with the installer's picture. */
ZUVO_API void showInstallerLoader(void);

/* As closeLoader. */
ZUVO_API void closeInstallerLoader(void);

/* Closes every window the add-in has shown and not yet closed this way
 * (except the search bar and the colour picker). A modal window that closes
 * lets the call that opened it return. */
ZUVO_API void closeAllWindows(void);

/* Hands over to the macro code's uninstaller; called on the main thread
 * while the settings window waits for it. */
typedef void (*ZuvoUninstallHandler)(void);

/* Opens the modal "Settings" window on the tab tagged selectedIndex (0
 * "General", 1 "Fav Features", 2 "Application", 3 "Stamps Settings"; any
 * other index opens "General") and returns once it has closed. The window edits a copy of the
 * settings as stored in the settings file: Save (or Return) stores the
 * switches, the anchor shape and the favourites, Reset Defaults stores every
 * setting's default, and every other close (Cancel, Escape, the close button,
 * closeAllWindows) re-reads the file and stores nothing. The anchor choice
 * is stored the moment it is made. "Uninstall" on the Application tab calls
 * uninstallHandler once per press, before the press ends; a null handler
 * makes it do nothing. Returns at once, showing nothing, before
 * InitializeAddin in a process without an application object. */
ZUVO_API void ShowSettings(int32_t selectedIndex, ZuvoUninstallHandler uninstallHandler);

/* ------------------------------------------------------------------------
 * Feature windows with their own data
 * ------------------------------------------------------------------------ */

/* Writes a 16 x 16 PNG swatch of the colour control (0x00RRGGBB; the top
 * byte is ignored) with a light-grey border to the folder "ColorImages" of
 * the user data folder, named by the decimal value ("16711680.png",
 * "-1.png"). -1 means no colour: the square stays transparent inside its
 * border. An existing file of that name is replaced. */
ZUVO_API void getImageFromColor(int32_t control);


/* ------------------------------------------------------------------------
 * Multi-selection mode
 * ------------------------------------------------------------------------ */

/* The host's clear-all callback (kept, never called: "Clear All Selection"
 * reports -1 through the remove callback). */
typedef void (*ZuvoMultiSelectClearAll)(void);
/* The host's remove callback: the position of the entry in the list sent
 * last, counted from 0, or -1 for every entry. */
typedef void (*ZuvoMultiSelectRemove)(int32_t position);

/* The presentation whose multi-selection pane is opened, and the host's
 * callbacks, which must stay callable until the next showMultiSelection. */
typedef struct vbaMultiSelectionModel {
    ZuvoMultiSelectClearAll clearAllPtr; /* may be null */
    ZuvoMultiSelectRemove removeSelectedPtr;
    const ZuvoChar* presentationName; /* zero-terminated */
} vbaMultiSelectionModel;

/* One entry of the host's multi-selection list. */
typedef struct ShapeInfoVBA {
    int32_t shapeId;
    const ZuvoChar* name; /* zero-terminated */
    int32_t slideNumber;
} ShapeInfoVBA;

/* Turns the mode on for the presentation and shows a new, empty pane at the
 * screen's right edge; a pane shown before closes. The search bar then sees
 * the mode under the name without folder and extension. A null record, name
 * or remove callback, or no window system: nothing happens. */
ZUVO_API void showMultiSelection(const vbaMultiSelectionModel* model);

/* Turns the mode off and closes the pane. */
ZUVO_API void closeMultiSelection(void);

/* Replaces the pane's rows with count entries, when presName was ever
 * activated (exactly, case included). Everything is copied before the call
 * returns. A null name, a negative count, a null array with a count above 0
 * or an entry without a name: nothing happens. */
ZUVO_API void assignMultiSelectList(const ShapeInfoVBA* arrOfShapes, int32_t count, const ZuvoChar* presName);

/* ------------------------------------------------------------------------
 * Shape tools: transparency
 * ------------------------------------------------------------------------ */

/* The transparency the user set: with isPercentage 0 the new transparency,
 * a fraction from 0 (opaque) to 1; with isPercentage 1 a change in percent to
 * add to the opacity (the window's value, 100 minus the transparency in
 * percent). */
typedef void (*ZuvoTransparencyCallback)(double value, int32_t isPercentage);

/* Opens the transparency window on currentTransparency (a fraction; one
 * that is not a finite number counts as 0) and returns 0 at once. In "Change
 * Value" the user sets the opacity from 0 to 100, in "Change Percentage" a
 * change to it, with a stepper and a slider; each settled edit (the end of a
 * stepper edit, the slider let go, a key or track click on the slider) calls
 * callback once, on the main thread, on a later pass of the event loop,
 * with (1 - value / 100, 0) or (change, 1). The value never leaves 0 to 100.
 * Closing reports nothing. Each call opens a window of its own. Returns -1
 * for a null callback; 0, showing nothing, without a window system. */
ZUVO_API int32_t showTransparency(double currentTransparency, ZuvoTransparencyCallback callback);

/* ------------------------------------------------------------------------
 * Shape tools: duplicate to slides
 * ------------------------------------------------------------------------ */

/* The first and last slide to duplicate the selection onto. */
typedef void (*ZuvoCopyPasteHandler)(int32_t firstSlide, int32_t lastSlide);

/* Opens the duplicate-to-slides window and returns 0 at once. The user picks
 * "All Slides" (reported as 1 to endSlide), "Current Slide" (curSlide twice)
 * or "Specific Slides", a range within startSlide to endSlide (bounds given
 * the wrong way round are swapped); "Apply" or Return calls handler once, on
 * the main thread, and closes the window; any other close reports nothing.
 * Each call opens a window of its own. Returns -1 for a null handler; 0,
 * showing nothing, without a window system. */
ZUVO_API int32_t CopyPaste(int32_t startSlide, int32_t endSlide, int32_t curSlide, ZuvoCopyPasteHandler handler);

/* ------------------------------------------------------------------------
 * Shape tools: Harvey balls
 * ------------------------------------------------------------------------ */

/* The new ball: its percentage, a whole number from 0 to 100, and its fill
 * colour 0x00BBGGRR (red in the low byte). */
typedef void (*ZuvoHarveyBallInsertHandler)(int32_t percentage, int32_t color);
/* The edited ball as it now is: its percentage (fraction kept) and its fill
 * colour 0x00BBGGRR. */
typedef void (*ZuvoHarveyBallEditHandler)(double percentage, int32_t color);

/* Opens the insert-Harvey-ball window and returns at once: the percentage
 * (0 to 100, starting at 25), the fill colour (starting at selectedColor read
 * as 0x00RRGGBB; the palette offers the ten themeColorsArr, 0x00RRGGBB, above
 * their shades) and an example picture. Save, or Return typed in the window,
 * calls handler once, on the main thread, with the percentage truncated to a
 * whole number and the colour in the program's order, then closes the
 * window; any other close reports nothing. Each call opens a window of its
 * own. curSlide, MaxSlideNB and the arrCount colour records are read and not
 * used. A null handler or theme array, a negative arrCount or a null
 * colorsArrPtr with arrCount above 0: nothing happens. */
ZUVO_API void showHarveyBallForm(int32_t curSlide, int32_t MaxSlideNB, int32_t selectedColor,
                                 const EditColorsColorStruct* colorsArrPtr, int32_t arrCount,
                                 const int32_t* themeColorsArr, ZuvoHarveyBallInsertHandler handler);

/* Opens the modal edit-Harvey-ball window beside the mouse, on percentage
 * and selectedColor (here in the program's order 0x00BBGGRR), and returns
 * once it has closed. Every change of the percentage or the colour calls
 * handler on the main thread, on a later pass of the window's event loop,
 * with both values as they are when it runs; reports still queued when the
 * window closes are made before the function returns, and none after.
 * Return, Escape and the close button only close. The other arguments and
 * the refusals are those of showHarveyBallForm. */
ZUVO_API void showEditHarveyBallForm(int32_t curSlide, int32_t MaxSlideNB, int32_t selectedColor,
                                     const EditColorsColorStruct* colorsArrPtr, int32_t arrCount,
                                     const int32_t* themeColorsArr, double percentage,
                                     ZuvoHarveyBallEditHandler handler);



/* ------------------------------------------------------------------------
 * Presentation checker
 * ------------------------------------------------------------------------ */

/* A checker callback of the macro code: current is the 1-based position of
 * the finding the user is on, maximum the number of findings; the callback
 * may rewrite both, and the checker shows what it leaves there. An Iterate
 * callback moves to the previous (flag -1) or next (flag 0) finding; a Delete
 * callback deletes the current finding (flag 0) or every finding of its check
 * (flag -1). */
typedef void (*ZuvoCheckerCallback)(int32_t* current, int32_t* maximum, VbaBool flag);
/* Applies a font-size range to the presentation. */
typedef void (*ZuvoFontSizeRangeSet)(int32_t minimum, int32_t maximum);
/* Applies a font size to the footers. */
typedef void (*ZuvoFooterFontSizeSet)(int32_t size);

/* What the macro code's checks found, with their callbacks. The add-in reads
 * exactly the first 244 bytes (C's sizeof adds 4 bytes of tail padding);
 * the 4 bytes after each count are padding. A null checker callback is an
 * absent one: its arrows step locally, its delete buttons do nothing. */
typedef struct CheckerVBAModel {
    int32_t doubleWordsCount;
    ZuvoCheckerCallback doubleWordsIterate;
    ZuvoCheckerCallback doubleWordsDelete;
    int32_t multipleSpaceCount;
    ZuvoCheckerCallback multipleSpaceIterate;
    ZuvoCheckerCallback multipleSpaceDelete;
    int32_t emptyPlaceholdersCount;
    ZuvoCheckerCallback emptyPlaceholdersIterate;
    ZuvoCheckerCallback emptyPlaceholdersDelete;
    int32_t commentsCount;
    ZuvoCheckerCallback commentsIterate;
    ZuvoCheckerCallback commentsDelete;
    int32_t notesCount;                          /* shown in a label, not stepped */
    ZuvoCheckerCallback notesDelete;             /* called with -1 only */
    ZuvoCheckerCallback ducumentPropertiesDelete; /* called with -1 only */
    int32_t stampsCount;
    ZuvoCheckerCallback stampsIterate;
    ZuvoCheckerCallback stampsDelete;
    int32_t outOfWorkSpaceCount;
    ZuvoCheckerCallback outOfWorkSpaceIterate;
    ZuvoCheckerCallback outOfWorkSpaceDelete;
    ZuvoCheckerCallback animationsDelete;        /* called with -1 only */
    int32_t unusedLayoutsCount;                  /* shown in a label, not stepped */
    ZuvoCheckerCallback unusedLayoutsDelete;     /* called with -1 only */
    int32_t titleNotFollowingLayoutCount;
    ZuvoCheckerCallback titleNotFollowingLayoutIterate;
    ZuvoCheckerCallback titleNotFollowingLayoutDelete; /* called with -1 only */
    ZuvoFontSizeRangeSet fontSizeMinMaxSet;
    ZuvoFooterFontSizeSet footerFontSizeSet;
    float minFontSize;
    float maxFontSize;
    float footerSize;
} CheckerVBAModel;

/* Copies the record (its first 244 bytes; it is never read again nor
 * written), opens a further "Checker" window docked at the right edge of the
 * screen, modeless, and returns 0 at once. Its rows step through and delete
 * the findings through the record's callbacks, queued to the main loop and
 * dropped if the window has closed first; its apply buttons send the font
 * sizes. Returns -1, showing nothing, for a null record or without a window
 * system. */
ZUVO_API int32_t ShowChecker(const CheckerVBAModel* model);
/* Exactly as ShowChecker. */
ZUVO_API int32_t ShowMultiSelect(const CheckerVBAModel* model);
/* Opens the modal Edit Fonts window over the presentation's font uses and the
 * master and layout of every slide, and returns once it has closed: the
 * number of families to replace (0 when closed without Apply, with nothing
 * ticked or without a new family, and when no window can be shown). Each
 * call first drops the result an earlier call parked; a result with at least
 * one family is parked for 60 seconds for EditFontsGetResult. -1 (no window)
 * when either count is 0 or below, or an array or a font name is null. */
ZUVO_API int32_t ShowEditFonts(int32_t curSlide, int32_t slideCount, const EditFontsFontVBAStruct* fonts,
                               int32_t fontCount, const SlideMasterLayoutVBATuple* slideLayouts,
                               int32_t slideLayoutCount);

/* Writes the parked Edit Fonts result: the first and last slide, the options
 * (1 masters and layouts, 2 charts, 4 complex-script fonts only), the new
 * family into newFont and each family to replace into fontsChanged[i]
 * (UTF-16 units, no terminator). Returns 0 and keeps the result for another
 * fetch. -1 (nothing written, the result kept) when nothing is parked, a
 * pointer or buffer is null, or count is 1 or more but below the number of
 * families; a count of 0 or below is not read. */
ZUVO_API int32_t EditFontsGetResult(int32_t* fromSlide, int32_t* toSlide, int32_t* preferences, ZuvoChar* newFont,
                                    ZuvoChar* const* fontsChanged, int32_t count);

/* Receives each change made in the Edit Margins window: the value that
 * changed in its place (margins in inches), -1 in the five others. */
typedef void (*ZuvoEditMarginsHandler)(double left, double right, double top, double bottom, double line,
                                       double chr);

/* Opens a new Edit Margins window over the text margins (points, shown in
 * inches), line spacing and character spacing, and returns at once; the
 * window reports every change to handler. Opens nothing for a null handler
 * or when no window can be shown. */
ZUVO_API void EditMargins(double left, double right, double top, double bottom, double line, double chr,
                          ZuvoEditMarginsHandler handler);
/* Edit Colors, calculate then fetch. Shows the modal window over the arrCount
 * colour occurrences (grouped by their low 24 bits), with selectedColor
 * (0x00RRGGBB) as the new colour and the 10 theme colours (0x00RRGGBB) of
 * themeColorsArr in its palette; returns when it closes. Returns the number
 * of colours to replace (0 when the window closed without Apply or nothing
 * was ticked) and, above 0, parks the result for 60 seconds. Every call
 * first drops an earlier parked result. -1, showing nothing, for a count
 * below 1 or a null array; 0 when no window can be shown. */
ZUVO_API int32_t ShowEditColor(int32_t curSlide, int32_t MaxSlideNB, int32_t selectedColor,
                               const EditColorsColorStruct* colorsArrPtr, int32_t arrCount,
                               const int32_t* themeColorsArr);

/* Writes the parked Edit Colors result: the first and last slide, the roles
 * (1 fill, 2 outline, 4 font colour), the new colour (0x00BBGGRR) and, into
 * colorsChanged (as many entries as ShowEditColor returned), each colour to
 * replace as the caller sent it. The result stays parked. Returns 0, or -1
 * writing nothing when nothing is parked (or it is 60 seconds old) or a
 * pointer is null. */
ZUVO_API int32_t EditColorGetResult(int32_t* fromSlide, int32_t* toSlide, int32_t* preferences, int32_t* newColor,
                                    int32_t* colorsChanged);

/* Which of a shape's colours dominate a box of a picture of it (the file at
 * imgPathPtr): a colour matching more than half of the box's pixels gets the
 * Index of the theme colour farthest from it, and outerCondition -1 when it
 * also matches more than half of the four 10-pixel corner blocks around the
 * box. The box is given as fractions of the picture, from its left and top;
 * a fraction that is not finite gives an empty box. The records are
 * rewritten in place. Returns 0; -1 for a null or unloadable picture; -2 for
 * a count below 1 or a null array. */
ZUVO_API int32_t FixColorsOfShape(FixColorsModelStruct* colorsPtr, int32_t colorsCount, const ZuvoChar* imgPathPtr,
                                  float leftPerc, float topPerc, float widthPerc, float heightPerc,
                                  const ThemeColorPair* themeColorsPtr, int32_t themeColorsCount);

/* ------------------------------------------------------------------------
 * Stamps
 * ------------------------------------------------------------------------ */

/* The macro code draws a stamp: its text (the name; after an edit of a saved
 * stamp the new name, "**" and the old name) as length UTF-16 units, not
 * zero-terminated and valid during the call only; the position (top left 3,
 * top right 0, bottom left 2, bottom right 1, centre 4, deleted -1); the
 * design number; the fill, outline and text colours (0x00BBGGRR). Called on
 * the main thread; the add-in waits for it to return. */
typedef void (*ZuvoApplyStampCallback)(const ZuvoChar* text, int32_t length, int32_t position, int32_t design,
                                       int32_t fillColor, int32_t outlineColor, int32_t textColor);
/* The removal chosen in the pop-up over a selected stamp: 2 from the slide,
 * 3 from the deck, 4 every stamp of the deck. */
typedef void (*ZuvoStampRemoveCallback)(int32_t choice);

/* The macro code's stamp record. */
typedef struct vbaStampModel {
    ZuvoApplyStampCallback applyStampPtr;
    const ZuvoChar* stampName; /* zero-terminated; empty for a new stamp (showStampForm_func only) */
} vbaStampModel;

/* Opens the stamp picker (modeless) over the saved stamps and returns at
 * once: the number of the deck's colours (arrCount records, 10 theme colours
 * 0x00RRGGBB) the colour models show. Applying a stamp asks "Current Slide"
 * or "All Slides" and then calls models->applyStampPtr, during which
 * getZuvoMsgBox gives 1 or 0; an edit saved in the picker's form calls it
 * with the old name. Every call first closes the picker shown before. -1,
 * showing nothing, for a null record, callback or array, a count below 1 or
 * no window system. selectedColor is not read. */
ZUVO_API int32_t showInsertStamp_func(int32_t curSlide, int32_t MaxSlideNB, int32_t selectedColor,
                                      const EditColorsColorStruct* colorsArrPtr, int32_t arrCount,
                                      const int32_t* themeColorsArr, const vbaStampModel* models);

/* Opens the modal stamp form and returns when it has closed, with the same
 * colour count. An empty models->stampName makes a new stamp, which the form
 * stores itself; otherwise the saved stamp of that name (exact name first,
 * else ignoring case) is edited, and Save replaces it, stores the settings
 * and calls models->applyStampPtr with the old name. -1, showing nothing,
 * as showInsertStamp_func, or for a null stampName. */
ZUVO_API int32_t showStampForm_func(int32_t curSlide, int32_t MaxSlideNB, int32_t selectedColor,
                                    const EditColorsColorStruct* colorsArrPtr, int32_t arrCount,
                                    const int32_t* themeColorsArr, const vbaStampModel* models);

/* Opens the modal pop-up over a stamp selected on a slide and returns when it
 * has closed. edit 1: three removals, centred, reported to remove_callback
 * (2, 3, 4) after the pop-up closed; any other value: "Remove" and "Edit"
 * beside the mouse, which run the commands "btnRemoveStamp" and
 * "btnEditStamp". model is not called. Shows nothing for a null name or
 * remove callback, or without a window system. */
ZUVO_API void showStampsEditionUIView(int32_t edit, const ZuvoChar* stampName, ZuvoApplyStampCallback model,
                                      ZuvoStampRemoveCallback remove_callback);

/* ------------------------------------------------------------------------
 * Templates and saved slides
 * ------------------------------------------------------------------------ */

/* The outcome of a template search or download: -1 true, 0 false. Called
 * once, on a later pass of the main loop, never inside the export. */
typedef void (*ZuvoTemplateCompletion)(VbaBool result);
/* The host's insert handler: a file path as UTF-16 code units without a
 * terminator and their count, valid only during the call; after a failed
 * template download the text "a" and -1. Called on the main thread. */
typedef void (*ZuvoInsertHandler)(const ZuvoChar* path, int32_t length);

/* Searches the template index for the word (percent-encoded as a query
 * value) and downloads the hits' thumbnails into "/Templates" of the user
 * data folder, emptied first. Without a connection: the alert "Templates" and
 * -1, no callback. Otherwise 0; the completion hears -1 when the search
 * finished (found or not), 0 when a newer search or DeleteOldTemplates
 * cancelled it. A null word or completion: -1, nothing starts. */
ZUVO_API int32_t SearchTemplates(const ZuvoChar* searchText, ZuvoTemplateCompletion completion);

/* Downloads the presentation of the last search's template with that number
 * into "/Templates" as "<id>.<extension>" (-1 at once when it is there);
 * the completion hears -1 when the file is there, else 0. Returns 0; a null
 * completion: -1, nothing starts. */
ZUVO_API int32_t DownloadTemplate(int64_t docId, ZuvoTemplateCompletion completion);

/* Cancels the running search, empties "/Templates" and forgets the last
 * search's templates. Returns 0. */
ZUVO_API int32_t DeleteOldTemplates(void);

/* Shows the loader, asks the back end for the custom-template permission and
 * categories, then opens the modal "Insert Templates" window (or, offline,
 * the alert "Templates"); returns 0 before either is shown. A tile's click
 * hands the downloaded file's path to insertHandler. A null handler or no
 * window system: -1, nothing is shown. */
ZUVO_API int32_t ShowInsertTemplate(ZuvoInsertHandler insertHandler);

/* Opens the modal saved-snippets window ("/SavedShapes") when isSnippet is
 * not 0, else the saved-slides window ("/SavedSlides"), on a later pass of
 * the main loop; returns 0 at once. A click on an item hands its
 * presentation's path to insertHandler. A null handler or no window system:
 * -1, nothing is shown. */
ZUVO_API int32_t ShowInsertSnippetOrSlide(VbaBool isSnippet, ZuvoInsertHandler insertHandler);

/* ------------------------------------------------------------------------
 * Agenda
 * ------------------------------------------------------------------------ */

/* Called with no arguments after the agenda settings window's Save or Reset
 * Defaults has stored the preferences in "/savedPreferences.json" of the user
 * data folder and closed the window; never after any other close. */
typedef void (*ZuvoAgendaCallback)(void);

/* Opens the modal agenda functions panel beside the mouse and returns when it
 * has closed. colorsArrPtr holds colorsArrCount colour occurrences of the
 * presentation, themeColorsArr exactly 10 theme colours (0x00RRGGBB). Its
 * "Settings" button opens the modeless agenda settings window, which keeps
 * callback (it may be null: nothing is called); its five chapter buttons run
 * the commands "btnRemoveAgenda", "btnAddAgendaChapter",
 * "btnAddAgendaSubChapter", "btnPromoteAgendaChapter" and
 * "btnDemoteAgendaChapter" bound with SetzuvoShortcutAction, after the panel
 * has closed and before this returns. Shows nothing for a null
 * themeColorsArr, a negative count, a null colorsArrPtr with a count above 0,
 * or no window system. */
ZUVO_API void AgendaFunctions(const EditColorsColorStruct* colorsArrPtr, int32_t colorsArrCount,
                              const int32_t* themeColorsArr, ZuvoAgendaCallback callback);

/* ------------------------------------------------------------------------
 * Sharing and referrals
 * ------------------------------------------------------------------------ */

/* The numbers of the send chooser's file-creation callback. */
enum {
    ZUVO_SEND_FILE_PPT = 0,             /* type: a PowerPoint file */
    ZUVO_SEND_FILE_PDF = 1,             /* type: a PDF */
    ZUVO_SEND_SLIDES_ALL = 2,           /* slides: the entire presentation */
    ZUVO_SEND_SLIDES_SELECTED = 3,      /* slides: the selected slides */
    ZUVO_SEND_APP_MAIL = 0,             /* app: "Mail App" (always in export mode) */
    ZUVO_SEND_APP_OUTLOOK = 1           /* app: "Outlook" */
};

/* The macro code builds, then mails or saves, the file the user chose: its
 * type, the slides, the mail program and 1 when the chooser was opened by
 * ShowExportPresentation (0 by ShowEmailPresentation). Called on the main
 * thread inside the call that opened the chooser, its window already
 * hidden; at most once per opening. */
typedef void (*ZuvoCreateFileCallback)(int32_t type, int32_t slides, int32_t app, int32_t exportOnly);

/* The size check's answer: 1 the file may be mailed, 0 it is too large. */
typedef void (*ZuvoProceedCallback)(int32_t proceed);

/* Deletes the "send" folder of the user data folder, then opens the modal
 * send chooser (mail program, then "Entire Presentation" and "Selected
 * Slides", each with a PowerPoint and a PDF button) and returns when it has
 * closed. A button's click closes it and calls createFile; its close button,
 * Escape or closeAllWindows call nothing. A null createFile, or no window
 * system, returns at once: nothing is shown, called or deleted. */
ZUVO_API void ShowEmailPresentation(ZuvoCreateFileCallback createFile);

/* As ShowEmailPresentation, without the mail program: the export chooser. */
ZUVO_API void ShowExportPresentation(ZuvoCreateFileCallback createFile);

/* Measures the file at the zero-terminated path (a link is followed) and
 * calls proceed before returning: 1 for at most 25 whole mebibytes (under
 * 27,262,976 bytes), 0 for more. When its size cannot be read (missing, a
 * folder), shows the note "Error retrieving file size: " with the reason
 * (no note without a window system) and calls nothing. A null path or
 * callback does nothing. */
ZUVO_API void checkFileSize(const ZuvoChar* fileName, ZuvoProceedCallback proceed);

/* Closes the refer-a-friend panel still open, opens a new empty one over
 * the program's main window and returns once it is on screen. It closes by
 * itself when the keyboard goes to another window. No window system: returns
 * at once. */
ZUVO_API void showReferAFriend(void);

/* Opens the feedback form in the default web browser; returns at once and
 * reports nothing. No window system: nothing. */
ZUVO_API void userFeedback(void);

/* ------------------------------------------------------------------------
 * Icons
 * ------------------------------------------------------------------------ */

/* The host's insert handler: the downloaded SVG file's path, the icon's tag
 * (the alternatives of the search, "a,b;c,d", at most 21 pairs) and the
 * clicked icon's position among the search results, counted from 0. Texts
 * are not terminated and live only during the call. */
typedef void (*ZuvoIconInsertHandler)(const ZuvoChar* path, int32_t pathLength, const ZuvoChar* tag,
                                      int32_t tagLength, int32_t index);

/* Checks the connection, then loads the user's icon categories in a task and
 * opens the modal "Insert Icons" window with them once they are in; returns
 * 0 at once. Without a connection: the "Insert Icons" alert, then -1. A null
 * handler or no window system: -1, nothing opens. */
ZUVO_API int32_t ShowInsertIcons(ZuvoIconInsertHandler handler);

/* Checks the connection, then opens the modal "Insert Icons" window searching
 * searchText (zero-terminated) at once, and returns 0 when it has closed.
 * Without a connection: the "Insert Icons" alert, then -1. A null handler or
 * text, or no window system: -1, nothing opens. */
ZUVO_API int32_t ShowInsertIcons_withText(ZuvoIconInsertHandler handler, const ZuvoChar* searchText);

/* Receives each replacement icon of sendIconsInformationzas: the SVG file's
 * path, the icon's tag (blanks at both ends trimmed), the position in the
 * tag of the alternative just downloaded, and the icon's entry number (its
 * 1-based position in the record's arrays). Texts are not terminated. */
typedef void (*ZuvoChangeIconCallback)(const ZuvoChar* path, int32_t pathLength, const ZuvoChar* tag,
                                       int32_t tagLength, int32_t newIndex, int32_t entry);

/* The icons to change: count tags (zero-terminated, "a,b;c,d", as the
 * insert handler received them) and the index each icon shows now. */
typedef struct vbaChangeIconModel {
    int32_t count;
    const ZuvoChar* const* arrOfName;
    const int32_t* arrOfIcons;
    ZuvoChangeIconCallback funcPtr;
} vbaChangeIconModel;

/* Changes each icon to its next alternative: (index + 1) modulo the tag's
 * number of pairs, so -1 or any other value lands in range. Every icon's SVG
 * is downloaded by a task of its own (the first address form, then the
 * second) and handed to funcPtr on the main thread as the downloads finish;
 * a tag without a pair, or an icon neither address gives, gets no call.
 * Everything is copied before the call returns. Returns 0; -1 (and nothing
 * starts) for a null record, callback, array or tag, or a negative count. */
ZUVO_API int32_t sendIconsInformationzas(const vbaChangeIconModel* model);

/* ------------------------------------------------------------------------
 * Translation and generative text
 * ------------------------------------------------------------------------ */

/* The start of a translation run, handed to the host's start callback: the
 * translated copy's path and the two language codes (UTF-16, not
 * terminated, lengths in units), the two choices (-1 or 0) and the kinds of
 * objects to flip and to reposition (shapes 1, images 2, icons 4, free-form
 * shapes 8, charts 16, text content 32). Valid only during the call. */
typedef struct TranslateVbaModel {
    const ZuvoChar* filePathPtr;
    int32_t filePathCount;
    const ZuvoChar* sourceLangCodePtr;
    int32_t sourceLangCodeCount;
    const ZuvoChar* targetLangCodePtr;
    int32_t targetLangCodeCount;
    VbaBool includeMasterAndlayouts;
    VbaBool flipContent;
    int32_t flippingSettings;
    int32_t repostionSettings;
} TranslateVbaModel;

/* The amount of text the run would translate, counting masters and layouts
 * when includeMasterAndLayouts is not 0; 0 or less: nothing to translate. */
typedef int32_t (*ZuvoTranslateTextCount)(VbaBool includeMasterAndLayouts);
/* Starts the host's work on the copy; record points to a TranslateVbaModel.
 * 0 accepts the run, anything else refuses it. */
typedef int32_t (*ZuvoTranslateStart)(const void* record);
/* Receives translated or rewritten texts: count texts (UTF-16, not
 * terminated) and their lengths in units, valid only during the call. */
typedef void (*ZuvoTextsCompletedHandler)(const ZuvoChar* const* texts, int32_t count, const int32_t* lengths);

/* Checks the connection, then opens the translate window for the
 * presentation at presPath (zero-terminated) once the service has answered
 * with its languages (else the alert "Translation"); returns 0 at once. The
 * window calls textCount and start on the main thread. Without a connection:
 * the alert "Translation", then -1. A null path or callback, or no window
 * system: -1, nothing opens. */
ZUVO_API int32_t ShowTranslate(const ZuvoChar* presPath, ZuvoTranslateTextCount textCount, ZuvoTranslateStart start);

/* Translates count zero-terminated texts with the languages of the run the
 * open translate window started and hands completed one result per text, in
 * order (a text that came back untranslated as its source), on the main
 * thread; then the window ends the run. Returns 0 at once; -1 (nothing is
 * sent) when no run is going, for a null array with count above 0, a
 * negative count or a null callback. A null text reads as "". Count 0:
 * returns 0, no callback. */
ZUVO_API int32_t TranslateStringArrayInNative(const ZuvoChar* const* arr, int32_t count,
                                              ZuvoTextsCompletedHandler completed);

/* Rewrites count zero-terminated texts with the generative-text service
 * under actionType (0 expand, 1 fix grammar, 2 summarise, 3 rewrite, 4 start
 * with a verb, 5 as a consultant, 6 into bullets, 7 the search bar's custom
 * prompt, 8 as a project manager, others none) and hands completed one
 * result per text, in order, on the main thread; a text without a usable
 * reply comes back as sent. Returns 0 at once; -1 (nothing is sent) for a
 * null array with count above 0, a negative count or a null callback. A null
 * text reads as "". Count 0: returns 0, no callback. */
ZUVO_API int32_t ProcessActionNative(int32_t actionType, const ZuvoChar* const* arr, int32_t count,
                                     ZuvoTextsCompletedHandler completed);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* ------------------------------------------------------------------------
 * Layout checks: the macro code declares the same records field for field.
 * ------------------------------------------------------------------------ */
#ifdef __cplusplus
#define ZUVO_STATIC_ASSERT static_assert
#define ZUVO_ALIGNOF alignof
#else
#define ZUVO_STATIC_ASSERT _Static_assert
#define ZUVO_ALIGNOF _Alignof
#endif
#include <stddef.h>

ZUVO_STATIC_ASSERT(sizeof(ZuvoChar) == 2, "UTF-16 unit");
ZUVO_STATIC_ASSERT(sizeof(VbaBool) == 2, "VbaBool");
ZUVO_STATIC_ASSERT(sizeof(PointF) == 8, "PointF");
ZUVO_STATIC_ASSERT(offsetof(PointF, Y) == 4, "PointF.Y");
ZUVO_STATIC_ASSERT(sizeof(VersionStruct) == 16, "VersionStruct");
ZUVO_STATIC_ASSERT(offsetof(VersionStruct, Minor) == 4, "VersionStruct.Minor");
ZUVO_STATIC_ASSERT(offsetof(VersionStruct, Build) == 8, "VersionStruct.Build");
ZUVO_STATIC_ASSERT(offsetof(VersionStruct, Revision) == 12, "VersionStruct.Revision");
ZUVO_STATIC_ASSERT(sizeof(RegexMatchStruct) == 8, "RegexMatchStruct");
ZUVO_STATIC_ASSERT(offsetof(RegexMatchStruct, length) == 4, "RegexMatchStruct.length");
ZUVO_STATIC_ASSERT(sizeof(SearchbarItemsAllocationStruct) == 16, "SearchbarItemsAllocationStruct");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(SearchbarItemsAllocationStruct) == 4, "SearchbarItemsAllocationStruct alignment");
ZUVO_STATIC_ASSERT(offsetof(SearchbarItemsAllocationStruct, NameLength) == 4, "SearchbarItemsAllocationStruct.NameLength");
ZUVO_STATIC_ASSERT(offsetof(SearchbarItemsAllocationStruct, ShortcutLength) == 8, "SearchbarItemsAllocationStruct.ShortcutLength");
ZUVO_STATIC_ASSERT(offsetof(SearchbarItemsAllocationStruct, ImgUrlLength) == 12, "SearchbarItemsAllocationStruct.ImgUrlLength");
ZUVO_STATIC_ASSERT(sizeof(SearchbarItemPtrsStruct) == 32, "SearchbarItemPtrsStruct");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(SearchbarItemPtrsStruct) == 8, "SearchbarItemPtrsStruct alignment");
ZUVO_STATIC_ASSERT(offsetof(SearchbarItemPtrsStruct, NamePtr) == 8, "SearchbarItemPtrsStruct.NamePtr");
ZUVO_STATIC_ASSERT(offsetof(SearchbarItemPtrsStruct, ShortcutPtr) == 16, "SearchbarItemPtrsStruct.ShortcutPtr");
ZUVO_STATIC_ASSERT(offsetof(SearchbarItemPtrsStruct, ImgUrlPtr) == 24, "SearchbarItemPtrsStruct.ImgUrlPtr");
ZUVO_STATIC_ASSERT(sizeof(ShapeModelStruct) == 64, "ShapeModelStruct");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(ShapeModelStruct) == 4, "ShapeModelStruct alignment");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, Left) == 4, "ShapeModelStruct.Left");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, Top) == 8, "ShapeModelStruct.Top");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, Width) == 12, "ShapeModelStruct.Width");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, Height) == 16, "ShapeModelStruct.Height");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, ZOrderPosition) == 20, "ShapeModelStruct.ZOrderPosition");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, IsSelected) == 24, "ShapeModelStruct.IsSelected");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, IsDeleted) == 26, "ShapeModelStruct.IsDeleted");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, IsGroup) == 28, "ShapeModelStruct.IsGroup");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, IsGroupItem) == 30, "ShapeModelStruct.IsGroupItem");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, ParentId) == 32, "ShapeModelStruct.ParentId");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, IsConnector) == 36, "ShapeModelStruct.IsConnector");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, Type) == 40, "ShapeModelStruct.Type");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, AutoShapeType) == 44, "ShapeModelStruct.AutoShapeType");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, ShouldPreserveAspectRatio) == 48, "ShapeModelStruct.ShouldPreserveAspectRatio");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, LockAspectRatio) == 50, "ShapeModelStruct.LockAspectRatio");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, Rotation) == 52, "ShapeModelStruct.Rotation");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, HasTextFrame) == 56, "ShapeModelStruct.HasTextFrame");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, HasText) == 58, "ShapeModelStruct.HasText");
ZUVO_STATIC_ASSERT(offsetof(ShapeModelStruct, DuplicatedFrom) == 60, "ShapeModelStruct.DuplicatedFrom");
ZUVO_STATIC_ASSERT(sizeof(CheckerVBAModel) == 248, "CheckerVBAModel: 244 bytes read, 4 of tail padding");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(CheckerVBAModel) == 8, "CheckerVBAModel alignment");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, doubleWordsIterate) == 8, "CheckerVBAModel.doubleWordsIterate");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, doubleWordsDelete) == 16, "CheckerVBAModel.doubleWordsDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, multipleSpaceCount) == 24, "CheckerVBAModel.multipleSpaceCount");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, multipleSpaceIterate) == 32, "CheckerVBAModel.multipleSpaceIterate");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, multipleSpaceDelete) == 40, "CheckerVBAModel.multipleSpaceDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, emptyPlaceholdersCount) == 48, "CheckerVBAModel.emptyPlaceholdersCount");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, emptyPlaceholdersIterate) == 56, "CheckerVBAModel.emptyPlaceholdersIterate");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, emptyPlaceholdersDelete) == 64, "CheckerVBAModel.emptyPlaceholdersDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, commentsCount) == 72, "CheckerVBAModel.commentsCount");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, commentsIterate) == 80, "CheckerVBAModel.commentsIterate");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, commentsDelete) == 88, "CheckerVBAModel.commentsDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, notesCount) == 96, "CheckerVBAModel.notesCount");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, notesDelete) == 104, "CheckerVBAModel.notesDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, ducumentPropertiesDelete) == 112, "CheckerVBAModel.ducumentPropertiesDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, stampsCount) == 120, "CheckerVBAModel.stampsCount");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, stampsIterate) == 128, "CheckerVBAModel.stampsIterate");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, stampsDelete) == 136, "CheckerVBAModel.stampsDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, outOfWorkSpaceCount) == 144, "CheckerVBAModel.outOfWorkSpaceCount");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, outOfWorkSpaceIterate) == 152, "CheckerVBAModel.outOfWorkSpaceIterate");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, outOfWorkSpaceDelete) == 160, "CheckerVBAModel.outOfWorkSpaceDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, animationsDelete) == 168, "CheckerVBAModel.animationsDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, unusedLayoutsCount) == 176, "CheckerVBAModel.unusedLayoutsCount");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, unusedLayoutsDelete) == 184, "CheckerVBAModel.unusedLayoutsDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, titleNotFollowingLayoutCount) == 192, "CheckerVBAModel.titleNotFollowingLayoutCount");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, titleNotFollowingLayoutIterate) == 200, "CheckerVBAModel.titleNotFollowingLayoutIterate");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, titleNotFollowingLayoutDelete) == 208, "CheckerVBAModel.titleNotFollowingLayoutDelete");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, fontSizeMinMaxSet) == 216, "CheckerVBAModel.fontSizeMinMaxSet");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, footerFontSizeSet) == 224, "CheckerVBAModel.footerFontSizeSet");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, minFontSize) == 232, "CheckerVBAModel.minFontSize");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, maxFontSize) == 236, "CheckerVBAModel.maxFontSize");
ZUVO_STATIC_ASSERT(offsetof(CheckerVBAModel, footerSize) == 240, "CheckerVBAModel.footerSize");

ZUVO_STATIC_ASSERT(sizeof(vbaMultiSelectionModel) == 24, "vbaMultiSelectionModel");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(vbaMultiSelectionModel) == 8, "vbaMultiSelectionModel alignment");
ZUVO_STATIC_ASSERT(offsetof(vbaMultiSelectionModel, removeSelectedPtr) == 8, "vbaMultiSelectionModel.removeSelectedPtr");
ZUVO_STATIC_ASSERT(offsetof(vbaMultiSelectionModel, presentationName) == 16, "vbaMultiSelectionModel.presentationName");
ZUVO_STATIC_ASSERT(sizeof(ShapeInfoVBA) == 24, "ShapeInfoVBA");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(ShapeInfoVBA) == 8, "ShapeInfoVBA alignment");
ZUVO_STATIC_ASSERT(offsetof(ShapeInfoVBA, name) == 8, "ShapeInfoVBA.name");
ZUVO_STATIC_ASSERT(offsetof(ShapeInfoVBA, slideNumber) == 16, "ShapeInfoVBA.slideNumber");


ZUVO_STATIC_ASSERT(sizeof(EditFontsFontVBAStruct) == 32, "EditFontsFontVBAStruct stride");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(EditFontsFontVBAStruct) == 8, "EditFontsFontVBAStruct alignment");
ZUVO_STATIC_ASSERT(offsetof(EditFontsFontVBAStruct, fontNameCount) == 8, "EditFontsFontVBAStruct.fontNameCount");
ZUVO_STATIC_ASSERT(offsetof(EditFontsFontVBAStruct, slideIndex) == 12, "EditFontsFontVBAStruct.slideIndex");
ZUVO_STATIC_ASSERT(offsetof(EditFontsFontVBAStruct, masterIndex) == 16, "EditFontsFontVBAStruct.masterIndex");
ZUVO_STATIC_ASSERT(offsetof(EditFontsFontVBAStruct, layoutIndex) == 20, "EditFontsFontVBAStruct.layoutIndex");
ZUVO_STATIC_ASSERT(offsetof(EditFontsFontVBAStruct, isMasterOrLayout) == 24, "EditFontsFontVBAStruct.isMasterOrLayout");
ZUVO_STATIC_ASSERT(offsetof(EditFontsFontVBAStruct, isChart) == 26, "EditFontsFontVBAStruct.isChart");
ZUVO_STATIC_ASSERT(offsetof(EditFontsFontVBAStruct, isComplexFont) == 28, "EditFontsFontVBAStruct.isComplexFont");
ZUVO_STATIC_ASSERT(sizeof(SlideMasterLayoutVBATuple) == 16, "SlideMasterLayoutVBATuple stride");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(SlideMasterLayoutVBATuple) == 4, "SlideMasterLayoutVBATuple alignment");
ZUVO_STATIC_ASSERT(offsetof(SlideMasterLayoutVBATuple, masterIndex) == 4, "SlideMasterLayoutVBATuple.masterIndex");
ZUVO_STATIC_ASSERT(offsetof(SlideMasterLayoutVBATuple, layoutIndex) == 8, "SlideMasterLayoutVBATuple.layoutIndex");
ZUVO_STATIC_ASSERT(offsetof(SlideMasterLayoutVBATuple, MasterShapesShown) == 12, "SlideMasterLayoutVBATuple.MasterShapesShown");
ZUVO_STATIC_ASSERT(sizeof(EditColorsColorStruct) == 12, "EditColorsColorStruct");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(EditColorsColorStruct) == 4, "EditColorsColorStruct alignment");
ZUVO_STATIC_ASSERT(offsetof(EditColorsColorStruct, slideIndex) == 4, "EditColorsColorStruct.slideIndex");
ZUVO_STATIC_ASSERT(offsetof(EditColorsColorStruct, colorType) == 8, "EditColorsColorStruct.colorType");
ZUVO_STATIC_ASSERT(sizeof(FixColorsModelStruct) == 12, "FixColorsModelStruct");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(FixColorsModelStruct) == 4, "FixColorsModelStruct alignment");
ZUVO_STATIC_ASSERT(offsetof(FixColorsModelStruct, newColorIndex) == 4, "FixColorsModelStruct.newColorIndex");
ZUVO_STATIC_ASSERT(offsetof(FixColorsModelStruct, outerCondition) == 8, "FixColorsModelStruct.outerCondition");
ZUVO_STATIC_ASSERT(sizeof(ThemeColorPair) == 8, "ThemeColorPair");
ZUVO_STATIC_ASSERT(sizeof(vbaStampModel) == 16, "vbaStampModel");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(vbaStampModel) == 8, "vbaStampModel alignment");
ZUVO_STATIC_ASSERT(offsetof(vbaStampModel, stampName) == 8, "vbaStampModel.stampName");
ZUVO_STATIC_ASSERT(offsetof(ThemeColorPair, Index) == 4, "ThemeColorPair.Index");
ZUVO_STATIC_ASSERT(sizeof(vbaChangeIconModel) == 32, "vbaChangeIconModel");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(vbaChangeIconModel) == 8, "vbaChangeIconModel alignment");
ZUVO_STATIC_ASSERT(offsetof(vbaChangeIconModel, arrOfName) == 8, "vbaChangeIconModel.arrOfName");
ZUVO_STATIC_ASSERT(offsetof(vbaChangeIconModel, arrOfIcons) == 16, "vbaChangeIconModel.arrOfIcons");
ZUVO_STATIC_ASSERT(offsetof(vbaChangeIconModel, funcPtr) == 24, "vbaChangeIconModel.funcPtr");
ZUVO_STATIC_ASSERT(sizeof(TranslateVbaModel) == 56, "TranslateVbaModel");
ZUVO_STATIC_ASSERT(ZUVO_ALIGNOF(TranslateVbaModel) == 8, "TranslateVbaModel alignment");
ZUVO_STATIC_ASSERT(offsetof(TranslateVbaModel, filePathCount) == 8, "TranslateVbaModel.filePathCount");
ZUVO_STATIC_ASSERT(offsetof(TranslateVbaModel, sourceLangCodePtr) == 16, "TranslateVbaModel.sourceLangCodePtr");
ZUVO_STATIC_ASSERT(offsetof(TranslateVbaModel, sourceLangCodeCount) == 24, "TranslateVbaModel.sourceLangCodeCount");
ZUVO_STATIC_ASSERT(offsetof(TranslateVbaModel, targetLangCodePtr) == 32, "TranslateVbaModel.targetLangCodePtr");
ZUVO_STATIC_ASSERT(offsetof(TranslateVbaModel, targetLangCodeCount) == 40, "TranslateVbaModel.targetLangCodeCount");
ZUVO_STATIC_ASSERT(offsetof(TranslateVbaModel, includeMasterAndlayouts) == 44, "TranslateVbaModel.includeMasterAndlayouts");
ZUVO_STATIC_ASSERT(offsetof(TranslateVbaModel, flipContent) == 46, "TranslateVbaModel.flipContent");
ZUVO_STATIC_ASSERT(offsetof(TranslateVbaModel, flippingSettings) == 48, "TranslateVbaModel.flippingSettings");
ZUVO_STATIC_ASSERT(offsetof(TranslateVbaModel, repostionSettings) == 52, "TranslateVbaModel.repostionSettings");

#endif /* ZUVO_ADDIN_H */
