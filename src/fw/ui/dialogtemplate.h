#pragma once

#include <span>

namespace fw {

// The kinds of control a dialog table can hold.
enum class ControlKind {
    Static,            // text label (wraps words unless NoWrap)
    Icon,              // picture label; the dialog gives it its pixmap
    BlackRect,         // filled black rectangle, e.g. a separator line
    EtchedLine,        // sunken horizontal line
    Edit,              // one-line edit
    MultiLineEdit,     // plain text edit
    PushButton,        //
    DefaultPushButton, // the button Enter presses
    BitmapButton,      // push button without text; the dialog gives it its icon
    CheckBox,          //
    Radio,             // radio button; consecutive radios form a group (see Group)
    GroupBox,          // titled frame drawn behind the controls it surrounds
    ListBox,           //
    ComboBox,          // drop-down list, not editable
    EditComboBox,      // drop-down with an edit
    Spin,              // spin box for integers
    Progress,          // progress bar
    Custom,            // made by the builder's custom factory (a plain widget without one)
};

// Style flags of one control, or-ed together.
namespace style {
inline constexpr unsigned kGroup = 1u << 0;    // starts a new group (radio buttons)
inline constexpr unsigned kDisabled = 1u << 1; //
inline constexpr unsigned kHidden = 1u << 2;   //
inline constexpr unsigned kNoTabStop = 1u << 3;
inline constexpr unsigned kReadOnly = 1u << 4;     // edits
inline constexpr unsigned kNumber = 1u << 5;       // edits: digits only
inline constexpr unsigned kPassword = 1u << 6;     // edits
inline constexpr unsigned kCenter = 1u << 7;       // statics and edits
inline constexpr unsigned kRight = 1u << 8;        // statics and edits
inline constexpr unsigned kNoWrap = 1u << 9;       // statics
inline constexpr unsigned kSort = 1u << 10;        // list and combo boxes
inline constexpr unsigned kMultiSelect = 1u << 11; // list boxes: every click toggles
inline constexpr unsigned kExtendedSel = 1u << 12; // list boxes: shift and control clicks
inline constexpr unsigned kWantReturn = 1u << 13;  // multi-line edits: Enter makes a new line
inline constexpr unsigned kVScroll = 1u << 14;     // multi-line edits and list boxes
} // namespace style

// One control: kind, id (-1 for none), text, and its place in dialog units.
struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text;
    int x;
    int y;
    int cx;
    int cy;
    unsigned style = 0;
};

// Dialog flags.
namespace dialogstyle {
inline constexpr unsigned kContextHelp = 1u << 0; // the caption's "?" button
} // namespace dialogstyle

// A dialog, property page or form view: size in dialog units, font, controls in tab order.
// A face the system does not have falls back to the application font at the given size.
struct DialogTemplate {
    int id;
    const char* caption;
    int cx;
    int cy;
    const char* fontFace;
    int pointSize;
    std::span<const ControlTemplate> controls;
    unsigned style = 0;
};

} // namespace fw
