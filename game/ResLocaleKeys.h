// SPDX-License-Identifier: GPL-3.0-or-later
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
    // The tip over a Practice total below zero that beats the anti-record.
    static constexpr const char* GameScores_LowTip = "GameScores_LowTip";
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
    // "{0} scores sent" by the plural category of the count (Engine::Culture::PluralCategory).
    static constexpr const char* Board_Entries_one = "Board_Entries_one";
    static constexpr const char* Board_Entries_few = "Board_Entries_few";
    static constexpr const char* Board_Entries_many = "Board_Entries_many";
    static constexpr const char* Board_Entries_other = "Board_Entries_other";
    static constexpr std::array<const char*, 4> BOARD_ENTRIES_KEYS = {
        Board_Entries_one, Board_Entries_few, Board_Entries_many, Board_Entries_other,
    };
    static constexpr std::array<const char*, 10> SCENE_KEYS = {
        Menu_Leaderboards, Menu_Theme, Menu_Info, Info_Privacy, Info_Terms, Info_Rate, Info_Mail, Info_Share, Info_More,
        Board_Entries,
    };

    // The progress screen and its menu button.
    static constexpr const char* Menu_Progress = "Menu_Progress";
    static constexpr const char* Progress_Title = "Progress_Title";
    static constexpr const char* Progress_Week = "Progress_Week";
    static constexpr const char* Progress_AllTime = "Progress_AllTime";
    // The heads of a window's three columns.
    static constexpr const char* Progress_ColAnswers = "Progress_ColAnswers";
    static constexpr const char* Progress_ColRight = "Progress_ColRight";
    static constexpr const char* Progress_ColMedian = "Progress_ColMedian";
    static constexpr const char* Progress_Daily = "Progress_Daily";
    static constexpr const char* Progress_DailyLegend = "Progress_DailyLegend";
    static constexpr const char* Progress_Median = "Progress_Median";
    static constexpr const char* Progress_MedianLegend = "Progress_MedianLegend";
    static constexpr const char* Progress_Practise = "Progress_Practise";
    static constexpr const char* Progress_Right = "Progress_Right";
    static constexpr const char* Progress_Of = "Progress_Of";
    static constexpr const char* Progress_Seconds = "Progress_Seconds";
    static constexpr const char* Progress_NoAdvice = "Progress_NoAdvice";
    static constexpr const char* Progress_Empty = "Progress_Empty";
    static constexpr const char* Progress_Off = "Progress_Off";
    static constexpr std::array<const char*, 18> PROGRESS_KEYS = {
        Menu_Progress, Progress_Title, Progress_Week, Progress_AllTime, Progress_ColAnswers, Progress_ColRight, Progress_ColMedian, Progress_Daily, Progress_DailyLegend, Progress_Median, Progress_MedianLegend, Progress_Practise, Progress_Right, Progress_Of, Progress_Seconds, Progress_NoAdvice, Progress_Empty, Progress_Off,
    };

    // Texts of the keyboard, pause, feedback and sound parts.
    static constexpr const char* Pause_Title = "Pause_Title";
    static constexpr const char* Pause_Hint = "Pause_Hint";
    static constexpr const char* Timer_TimeUp = "Timer_TimeUp";
    static constexpr const char* Timer_Sleep = "Timer_Sleep";
    static constexpr const char* Toast_Copied = "Toast_Copied";
    static constexpr const char* Toast_CannotOpen = "Toast_CannotOpen";
    static constexpr const char* Toast_BoardsOffline = "Toast_BoardsOffline";
    static constexpr const char* Menu_Sound = "Menu_Sound";
    static constexpr const char* Menu_Muted = "Menu_Muted";
    static constexpr const char* Result_Level = "Result_Level";
    static constexpr const char* Result_Tasks = "Result_Tasks";
    static constexpr const char* Result_Best = "Result_Best";
    static constexpr const char* Practice_Level = "Practice_Level";
    static constexpr const char* Practice_Operations = "Practice_Operations";
    static constexpr const char* Practice_Sign = "Practice_Sign";
    // The word after a count of operations: 1 (21, 31…), 2 to 4 (22…), and the rest.
    static constexpr const char* Practice_CountOne = "Practice_CountOne";
    static constexpr const char* Practice_CountFew = "Practice_CountFew";
    static constexpr const char* Practice_CountMany = "Practice_CountMany";
    static constexpr const char* HowTo_Quiz = "HowTo_Quiz";
    static constexpr const char* HowTo_Practice = "HowTo_Practice";
    static constexpr const char* HowTo_Marathon = "HowTo_Marathon";
    static constexpr std::array<const char*, 21> FEEDBACK_KEYS = {
        Pause_Title, Pause_Hint, Timer_TimeUp, Timer_Sleep, Toast_Copied, Toast_CannotOpen, Toast_BoardsOffline,
        Menu_Sound, Menu_Muted, Result_Level, Result_Tasks, Result_Best, Practice_Level, Practice_Operations,
        Practice_Sign, Practice_CountOne, Practice_CountFew, Practice_CountMany, HowTo_Quiz, HowTo_Practice,
        HowTo_Marathon,
    };

    // Texts of Training: its menu button, its first-time line and its end card.
    static constexpr const char* Mode_Training = "Mode_Training";
    static constexpr const char* HowTo_Training = "HowTo_Training";
    static constexpr const char* Training_Mastered = "Training_Mastered";
    static constexpr const char* Training_DueTomorrow = "Training_DueTomorrow";
    static constexpr const char* Training_Stage = "Training_Stage";
    static constexpr const char* Training_Streak = "Training_Streak";
    static constexpr const char* Training_Again = "Training_Again";
    // The fact map of the progress screen.
    static constexpr const char* FactMap_Open = "FactMap_Open";
    static constexpr const char* FactMap_Stage = "FactMap_Stage";
    static constexpr const char* FactMap_Table = "FactMap_Table";
    static constexpr const char* FactMap_Due = "FactMap_Due";
    static constexpr std::array<const char*, 11> TRAINING_KEYS = {
        Mode_Training,  HowTo_Training,  Training_Mastered, Training_DueTomorrow, Training_Stage, Training_Streak,
        Training_Again, FactMap_Open,    FactMap_Stage,     FactMap_Table,        FactMap_Due,
    };

    // Texts of the records screen, which works offline.
    static constexpr const char* Records_Title = "Records_Title";
    static constexpr const char* Records_Bests = "Records_Bests";
    static constexpr const char* Records_Recent = "Records_Recent";
    static constexpr const char* Records_NoGames = "Records_NoGames";
    static constexpr const char* Records_Shared = "Records_Shared";
    static constexpr const char* Records_SharedOpen = "Records_SharedOpen";
    static constexpr const char* Records_SharedReady = "Records_SharedReady";
    static constexpr const char* Records_SharedSigningIn = "Records_SharedSigningIn";
    static constexpr const char* Records_SharedUnavailable = "Records_SharedUnavailable";
    static constexpr std::array<const char*, 9> RECORDS_KEYS = {
        Records_Title,      Records_Bests,       Records_Recent,          Records_NoGames,          Records_Shared,
        Records_SharedOpen, Records_SharedReady, Records_SharedSigningIn, Records_SharedUnavailable,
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

    // The desktop's app chooser (its Cancel is Btn_Cancel).
    static constexpr const char* Chooser_MailApp = "Chooser_MailApp";
    static constexpr const char* Chooser_CopyAddress = "Chooser_CopyAddress";
    static constexpr const char* Chooser_Copy = "Chooser_Copy";
    static constexpr std::array<const char*, 3> CHOOSER_KEYS = {Chooser_MailApp, Chooser_CopyAddress, Chooser_Copy};

    // The player's settings in the About popup: how answers are given.
    static constexpr const char* Settings_AnswerByChoosing = "Settings_AnswerByChoosing";
    static constexpr const char* Settings_AnswerByTyping = "Settings_AnswerByTyping";
    static constexpr std::array<const char*, 2> SETTINGS_KEYS = {Settings_AnswerByChoosing, Settings_AnswerByTyping};

    // The sides of a wide window: a game's answers, the keys, the menu's summary.
    static constexpr const char* Side_Answers = "Side_Answers";
    static constexpr const char* Side_Score = "Side_Score";
    static constexpr const char* Side_ToBeat = "Side_ToBeat";
    static constexpr const char* Side_Keys = "Side_Keys";
    static constexpr const char* Side_KeyPick = "Side_KeyPick";
    static constexpr const char* Side_KeyNext = "Side_KeyNext";
    static constexpr const char* Side_KeyBack = "Side_KeyBack";
    static constexpr const char* Side_KeyFocus = "Side_KeyFocus";
    static constexpr const char* Side_KeyPause = "Side_KeyPause";
    static constexpr const char* Side_KeySound = "Side_KeySound";
    static constexpr const char* Side_KeyFullScreen = "Side_KeyFullScreen";
    static constexpr std::array<const char*, 11> SIDE_KEYS = {
        Side_Answers, Side_Score,    Side_ToBeat,    Side_Keys,          Side_KeyPick,      Side_KeyNext,
        Side_KeyBack, Side_KeyFocus, Side_KeyPause,  Side_KeySound,      Side_KeyFullScreen,
    };

    // Training on a set of the player's choosing: the end card's line, the set picker.
    static constexpr const char* Training_Set = "Training_Set";
    static constexpr const char* Training_Sets = "Training_Sets";
    static constexpr const char* Sets_Title = "Sets_Title";
    static constexpr const char* Sets_Path = "Sets_Path";
    static constexpr const char* Sets_New = "Sets_New";
    static constexpr const char* Sets_Off = "Sets_Off";
    static constexpr const char* Sets_Within = "Sets_Within";
    static constexpr const char* Sets_By = "Sets_By";
    static constexpr const char* Sets_AcrossTen = "Sets_AcrossTen";
    static constexpr const char* Sets_Empty = "Sets_Empty";
    static constexpr const char* Sets_SaveTrain = "Sets_SaveTrain";
    // Placement: the end card's line after one, the picker's button that asks for one.
    static constexpr const char* Training_Placed = "Training_Placed";
    static constexpr const char* Sets_Placement = "Sets_Placement";
    static constexpr std::array<const char*, 13> TRAINING_SET_KEYS = {
        Training_Set, Training_Sets,  Sets_Title, Sets_Path,      Sets_New,        Sets_Off,       Sets_Within,
        Sets_By,      Sets_AcrossTen, Sets_Empty, Sets_SaveTrain, Training_Placed, Sets_Placement,
    };

    // What the game says aloud for screen readers and self-voicing ("{}" takes a number).
    static constexpr const char* Say_Plus = "Say_Plus";
    static constexpr const char* Say_Minus = "Say_Minus";
    static constexpr const char* Say_Times = "Say_Times";
    static constexpr const char* Say_Divided = "Say_Divided";
    static constexpr const char* Say_SecondsLeft = "Say_SecondsLeft";
    static constexpr const char* Say_Right = "Say_Right";
    static constexpr const char* Say_Wrong = "Say_Wrong";
    static constexpr const char* Say_TimeOut = "Say_TimeOut";
    static constexpr const char* Say_LevelUp = "Say_LevelUp";
    static constexpr const char* Say_Result = "Say_Result";
    static constexpr const char* Say_AnswerField = "Say_AnswerField";
    static constexpr std::array<const char*, 11> ANNOUNCE_KEYS = {
        Say_Plus, Say_Minus, Say_Times, Say_Divided, Say_SecondsLeft, Say_Right,
        Say_Wrong, Say_TimeOut, Say_LevelUp, Say_Result, Say_AnswerField,
    };

    // Every text key above, for checking that each table is complete.
    static constexpr std::array<const char*, 21> TEXT_KEYS = {
        Button_Back, GameScores_BestTip, GameScores_LowTip, Info_Copyright, Info_Dscr, Marathon_TasksInfo, Mode_Marathon, Mode_Practice,
        Mode_Quiz, Popup_End, Popup_Restart, Popup_Revive, Practice_LevelInfo, Quiz_Level, Result_Title,
        Stats_PracticeAnti, Timer_Time, Title_Tagline, Share_Title, Share_Content, Btn_Ok,
    };

    // Pace: the setting in the About popup, the result card's line and the how-to's hint.
    static constexpr const char* Settings_PaceNormal = "Settings_PaceNormal";
    static constexpr const char* Settings_PaceRelaxed = "Settings_PaceRelaxed";
    static constexpr const char* Settings_PaceCalm = "Settings_PaceCalm";
    static constexpr const char* Settings_PaceNoClock = "Settings_PaceNoClock";
    static constexpr const char* Result_PaceRelaxed = "Result_PaceRelaxed";
    static constexpr const char* Result_PaceCalm = "Result_PaceCalm";
    static constexpr const char* HowTo_Pace = "HowTo_Pace";
    static constexpr std::array<const char*, 7> PACE_KEYS = {
        Settings_PaceNormal, Settings_PaceRelaxed, Settings_PaceCalm, Settings_PaceNoClock,
        Result_PaceRelaxed,  Result_PaceCalm,      HowTo_Pace,
    };

    // The keys-and-sound screen: its texts, and each key action's name (Prefs_Action_ and the action's id).
    static constexpr const char* Prefs_Open = "Prefs_Open";
    static constexpr const char* Prefs_Title = "Prefs_Title";
    static constexpr const char* Prefs_SoundPage = "Prefs_SoundPage";
    static constexpr const char* Prefs_KeysPage = "Prefs_KeysPage";
    static constexpr const char* Prefs_CueVolume = "Prefs_CueVolume";
    static constexpr const char* Prefs_SpeechVolume = "Prefs_SpeechVolume";
    static constexpr const char* Prefs_SpeakOn = "Prefs_SpeakOn";
    static constexpr const char* Prefs_SpeakOff = "Prefs_SpeakOff";
    static constexpr const char* Prefs_MotionAuto = "Prefs_MotionAuto";
    static constexpr const char* Prefs_MotionOn = "Prefs_MotionOn";
    static constexpr const char* Prefs_MotionOff = "Prefs_MotionOff";
    static constexpr const char* Prefs_ResetKeys = "Prefs_ResetKeys";
    static constexpr const char* Prefs_Hint = "Prefs_Hint";
    static constexpr const char* Prefs_PressKey = "Prefs_PressKey";
    static constexpr const char* Prefs_Conflict = "Prefs_Conflict";
    static constexpr const char* Prefs_Bound = "Prefs_Bound";
    static constexpr const char* Prefs_KeysReset = "Prefs_KeysReset";
    static constexpr std::array<const char*, 17> PREFS_KEYS = {
        Prefs_Open, Prefs_Title, Prefs_SoundPage, Prefs_KeysPage, Prefs_CueVolume, Prefs_SpeechVolume, Prefs_SpeakOn, Prefs_SpeakOff, Prefs_MotionAuto, Prefs_MotionOn, Prefs_MotionOff, Prefs_ResetKeys, Prefs_Hint, Prefs_PressKey, Prefs_Conflict, Prefs_Bound, Prefs_KeysReset,
    };
    static constexpr const char* PREFS_ACTION_PREFIX = "Prefs_Action_";
    static constexpr std::array<const char*, 28> PREFS_ACTION_KEYS = {
        "Prefs_Action_answer_1", "Prefs_Action_answer_2", "Prefs_Action_answer_3", "Prefs_Action_answer_4", "Prefs_Action_next", "Prefs_Action_enter", "Prefs_Action_back", "Prefs_Action_pause", "Prefs_Action_mute", "Prefs_Action_full_screen", "Prefs_Action_focus_next", "Prefs_Action_focus_previous", "Prefs_Action_focus_left", "Prefs_Action_focus_right", "Prefs_Action_focus_up", "Prefs_Action_focus_down", "Prefs_Action_erase", "Prefs_Action_digit_0", "Prefs_Action_digit_1", "Prefs_Action_digit_2", "Prefs_Action_digit_3", "Prefs_Action_digit_4", "Prefs_Action_digit_5", "Prefs_Action_digit_6", "Prefs_Action_digit_7", "Prefs_Action_digit_8", "Prefs_Action_digit_9", "Prefs_Action_minus",
    };

    // Joining a class on the server, and its assignment on the menu.
    static constexpr const char* Class_Open = "Class_Open";
    static constexpr const char* Class_Mine = "Class_Mine";
    static constexpr const char* Class_Title = "Class_Title";
    static constexpr const char* Class_Code = "Class_Code";
    static constexpr const char* Class_Checking = "Class_Checking";
    static constexpr const char* Class_Name = "Class_Name";
    static constexpr const char* Class_TypeName = "Class_TypeName";
    static constexpr const char* Class_TypedName = "Class_TypedName";
    static constexpr const char* Class_MoreNames = "Class_MoreNames";
    static constexpr const char* Class_PinNew = "Class_PinNew";
    static constexpr const char* Class_PinEnter = "Class_PinEnter";
    static constexpr const char* Class_Next = "Class_Next";
    static constexpr const char* Class_Join = "Class_Join";
    static constexpr const char* Class_Joined = "Class_Joined";
    static constexpr const char* Class_Leave = "Class_Leave";
    static constexpr const char* Class_LeaveAsk = "Class_LeaveAsk";
    static constexpr const char* Class_Left = "Class_Left";
    static constexpr const char* Class_LeftOffline = "Class_LeftOffline";
    static constexpr const char* Class_NoNames = "Class_NoNames";
    static constexpr const char* Class_WrongCode = "Class_WrongCode";
    static constexpr const char* Class_WrongPin = "Class_WrongPin";
    static constexpr const char* Class_TooMany = "Class_TooMany";
    static constexpr const char* Class_Seconds = "Class_Seconds";
    static constexpr const char* Class_Minutes = "Class_Minutes";
    static constexpr const char* Class_Offline = "Class_Offline";
    static constexpr const char* Class_NoServer = "Class_NoServer";
    static constexpr const char* Class_NameRefused = "Class_NameRefused";
    static constexpr const char* Class_Refused = "Class_Refused";
    static constexpr const char* Class_Assignment = "Class_Assignment";
    static constexpr const char* Class_Due = "Class_Due";
    static constexpr const char* Class_GoalAnswers = "Class_GoalAnswers";
    static constexpr const char* Class_GoalMinutes = "Class_GoalMinutes";
    static constexpr const char* Class_NoGoal = "Class_NoGoal";
    static constexpr const char* Class_TriesLeft = "Class_TriesLeft";
    static constexpr const char* Class_UnknownName = "Class_UnknownName";
    static constexpr const char* Class_Removed = "Class_Removed";
    static constexpr const char* Class_AssignmentName = "Class_AssignmentName";
    static constexpr std::array<const char*, 37> CLASSROOM_KEYS = {
        Class_Open, Class_Mine, Class_Title, Class_Code, Class_Checking, Class_Name, Class_TypeName, Class_TypedName, Class_MoreNames, Class_PinNew, Class_PinEnter, Class_Next, Class_Join, Class_Joined, Class_Leave, Class_LeaveAsk, Class_Left, Class_LeftOffline, Class_NoNames, Class_WrongCode, Class_WrongPin, Class_TooMany, Class_Seconds, Class_Minutes, Class_Offline, Class_NoServer, Class_NameRefused, Class_Refused, Class_Assignment, Class_Due, Class_GoalAnswers, Class_GoalMinutes, Class_NoGoal, Class_TriesLeft, Class_UnknownName, Class_Removed, Class_AssignmentName,
    };
};

} // namespace Numora
