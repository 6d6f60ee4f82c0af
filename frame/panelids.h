#pragma once

// The settings panel's controls, by the ids the program has always given them (the field help
// texts and the rejected-field marks are keyed by them).
enum PanelId {
    IDC_START_NUMBER = 1012,
    IDC_TOTAL_PAGES = 1013,
    IDC_STEP = 1014,
    IDC_COPIES = 1015,
    IDC_SKIP = 1016,
    IDC_SEED = 1017,
    IDC_XPOS = 1018,
    IDC_YPOS = 1019,
    IDC_SUFFIX = 1021,
    IDC_HEAD_LIST = 1023,
    IDC_PREFACE = 1026,
    IDC_ROTATION = 1027,
    IDC_DIGITS = 1028,
    IDC_SPACE_AFTER_PREFACE = 1030,
    IDC_SPACE_BEFORE_SUFFIX = 1031,
    IDC_ZERO_PAD = 1032,
    IDC_ASCENDING = 1033,
    IDC_DESCENDING = 1034,
    IDC_FONT = 1039,
    IDC_ADD = 32787,
    IDC_DELETE = 32792,
};

// The pink of a rejected field.
constexpr unsigned INVALID_FIELD_COLOR = 0xE0C0C0; // RGB(224, 192, 192)
