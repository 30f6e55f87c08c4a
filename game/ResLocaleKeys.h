#pragma once
#include <array>

namespace Numora {

// Keys of the string tables (assets/Groundwork/Localization/<code>.json). Each key is its
// own name; the two locale codes name the tables themselves. Keys that code never asks
// for are bound to texts in the scenes.
struct ResLocaleKeys {
    static constexpr const char* LOCALE_EN = "EN";
    static constexpr const char* LOCALE_RU = "RU";

    static constexpr const char* Button_Back = "Button_Back";
    static constexpr const char* GameScores_BestTip = "GameScores_BestTip";
    static constexpr const char* Info_Copyright = "Info_Copyright";
    static constexpr const char* Info_Dscr = "Info_Dscr";
    static constexpr const char* Marathon_TasksInfo = "Marathon_TasksInfo";
    static constexpr const char* Mode_Marathon = "Mode_Marathon";
    static constexpr const char* Mode_Practice = "Mode_Practice";
    static constexpr const char* Mode_Quiz = "Mode_Quiz";
    static constexpr const char* Popup_End = "Popup_End";
    static constexpr const char* Popup_Restart = "Popup_Restart";
    static constexpr const char* Popup_Revive = "Popup_Revive";
    static constexpr const char* Practice_LevelInfo = "Practice_LevelInfo";
    static constexpr const char* Quiz_Level = "Quiz_Level";
    static constexpr const char* Result_Title = "Result_Title";
    static constexpr const char* Stats_PracticeAnti = "Stats_PracticeAnti";
    static constexpr const char* Timer_Time = "Timer_Time";
    static constexpr const char* Title_Tagline = "Title_Tagline";
    static constexpr const char* Share_Title = "Share_Title";
    static constexpr const char* Share_Content = "Share_Content";
    static constexpr const char* Btn_Ok = "Btn_Ok";

    // Captions that only the scene binds (menu and information popup buttons).
    static constexpr const char* Menu_Leaderboards = "Menu_Leaderboards";
    static constexpr const char* Menu_Theme = "Menu_Theme";
    static constexpr const char* Menu_Info = "Menu_Info";
    static constexpr const char* Info_Privacy = "Info_Privacy";
    static constexpr const char* Info_Terms = "Info_Terms";
    static constexpr const char* Info_Rate = "Info_Rate";
    static constexpr const char* Info_Mail = "Info_Mail";
    static constexpr const char* Info_Share = "Info_Share";
    static constexpr const char* Info_More = "Info_More";
    static constexpr const char* Board_Entries = "Board_Entries";
    static constexpr std::array<const char*, 10> SCENE_KEYS = {
        Menu_Leaderboards, Menu_Theme, Menu_Info, Info_Privacy, Info_Terms, Info_Rate, Info_Mail, Info_Share, Info_More,
        Board_Entries,
    };

    // Texts of the leaderboard server's screens: the name entry and the shared records.
    static constexpr const char* Name_Title = "Name_Title";
    static constexpr const char* Name_Hint = "Name_Hint";
    static constexpr const char* Name_Taken = "Name_Taken";
    static constexpr const char* Name_Invalid = "Name_Invalid";
    static constexpr const char* Btn_Cancel = "Btn_Cancel";
    static constexpr const char* Board_YourPlace = "Board_YourPlace";
    static constexpr const char* Board_Players = "Board_Players";
    static constexpr const char* Board_Unavailable = "Board_Unavailable";
    static constexpr std::array<const char*, 8> SERVER_KEYS = {
        Name_Title, Name_Hint, Name_Taken, Name_Invalid, Btn_Cancel, Board_YourPlace, Board_Players, Board_Unavailable,
    };

    // Every text key above, for checking that each table is complete.
    static constexpr std::array<const char*, 20> TEXT_KEYS = {
        Button_Back, GameScores_BestTip, Info_Copyright, Info_Dscr, Marathon_TasksInfo, Mode_Marathon, Mode_Practice,
        Mode_Quiz, Popup_End, Popup_Restart, Popup_Revive, Practice_LevelInfo, Quiz_Level, Result_Title,
        Stats_PracticeAnti, Timer_Time, Title_Tagline, Share_Title, Share_Content, Btn_Ok,
    };
};

} // namespace Numora
