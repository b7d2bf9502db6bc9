#pragma once

// Telephone numbers typed the usual ways, each with the 15 positions a telephone field of either filing file gives
// it: the digits alone, left-justified, filled with blanks, cut after the fifteenth digit.
struct PhoneCase
{
    const char* typed;
    const char* field;
};

inline constexpr PhoneCase kPhoneCases[] = {
    {"(210) 555-0142", "2105550142     "},
    {"210.555.0142", "2105550142     "},
    {" 210 555 0142 ext. 12 ", "210555014212   "},
    {"+1 (210) 555-0142 x1234", "121055501421234"},
    {"210-555-0142 ext 123456", "210555014212345"},
    {"", "               "},
};
