#pragma once

class QWidget;

namespace UserScript {

// Whether the text a control shows is cut: wider (or, wrapped, taller) than
// the space the control gives it, or reaching past what its window lets be
// seen of the control. A menu that shortens its text with "…" says what it
// shows in the property "shownText", and that is what is measured. Labels, buttons, check boxes, radios, menus and group titles are
// measured; anything else, and a control scrolled wholly out of view, is
// not cut.
bool ShowsCutText(const QWidget* widget);

} // namespace UserScript
