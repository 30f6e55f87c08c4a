// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every analytics event the game sends, by name: the names are what the reports are built
// on, so they change only here and only on purpose. The three modes also send, under their
// prefix, the events ModeController composes (prefix + suffix below).
namespace Numora::AnalyticsEvents {

// The application.
inline constexpr const char* APP_EV_START = "APP_EV_Start";

// The main menu.
inline constexpr const char* MN_B_INFO = "MN_B_Info";
inline constexpr const char* MN_B_LEADERBOARDS = "MN_B_Leaderboards";
// Every entry is a plain character pointer; SendEvent takes a std::string, so a constant passed to
// it is copied into a temporary for that call.
inline constexpr const char* MN_B_MARATHON = "MN_B_Marathon";
inline constexpr const char* MN_B_PRACTICE = "MN_B_Practice";
inline constexpr const char* MN_B_QUIZ = "MN_B_Quiz";
// The menu has no entry among the prefixes at the end, so its system back name is written out
// whole here.
inline constexpr const char* MN_B_SYS_BACK = "MN_B_SysBack";
inline constexpr const char* MN_B_TRAINING = "MN_B_Training";
inline constexpr const char* MN_B_THEME = "MN_B_Theme";
// A separate text from MN_B_Theme, so the reports count the two apart.
inline constexpr const char* MN_EV_SET_THEME = "MN_EV_SetTheme";
inline constexpr const char* MN_SHOW = "MN_Show";

// The info popup.
inline constexpr const char* NF_B_CLOSE = "NF_B_Close";
// NF_B_Close, NF_B_ExtClose and NF_B_SysBack are three different texts; merging any two would lose
// the distinction in the reports.
inline constexpr const char* NF_B_EXT_CLOSE = "NF_B_ExtClose";
inline constexpr const char* NF_B_MAIL = "NF_B_Mail";
inline constexpr const char* NF_B_MORE = "NF_B_More";
inline constexpr const char* NF_B_PRIVACY = "NF_B_Privacy";
inline constexpr const char* NF_B_RATE = "NF_B_Rate";
inline constexpr const char* NF_B_SHARE = "NF_B_Share";
inline constexpr const char* NF_B_SYS_BACK = "NF_B_SysBack";
inline constexpr const char* NF_B_TERMS = "NF_B_Terms";
inline constexpr const char* NF_SHOW = "NF_Show";

// Quiz.
inline constexpr const char* QZ_EV_RESULT = "QZ_EV_Result";
inline constexpr const char* QZ_EV_REVIVE = "QZ_EV_Revive";
inline constexpr const char* QZ_RS_B_END = "QZ_RS_B_End";
inline constexpr const char* QZ_RS_B_RESTART = "QZ_RS_B_Restart";
inline constexpr const char* QZ_RS_B_REVIVE = "QZ_RS_B_Revive";
// Not the composed name: QUIZ_PREFIX + SYS_BACK_SUFFIX gives QZ_B_SysBack, without the RS part, so
// both can be sent without mixing.
inline constexpr const char* QZ_RS_B_SYS_BACK = "QZ_RS_B_SysBack";
inline constexpr const char* QZ_RS_SHOW = "QZ_RS_Show";
inline constexpr const char* QZ_SHOW = "QZ_Show";

// Marathon.
inline constexpr const char* MRTHN_EV_RESULT = "MRTHN_EV_Result";
inline constexpr const char* MRTHN_RS_B_END = "MRTHN_RS_B_End";
inline constexpr const char* MRTHN_RS_B_RESTART = "MRTHN_RS_B_Restart";
// Differs in the same way from the composed MRTHN_B_SysBack.
inline constexpr const char* MRTHN_RS_B_SYS_BACK = "MRTHN_RS_B_SysBack";
inline constexpr const char* MRTHN_RS_SHOW = "MRTHN_RS_Show";
inline constexpr const char* MRTHN_SHOW = "MRTHN_Show";

// Practice.
inline constexpr const char* PRCTC_B_SET_COUNT = "PRCTC_B_SetCount";
inline constexpr const char* PRCTC_B_SET_LEVEL = "PRCTC_B_SetLevel";
inline constexpr const char* PRCTC_B_SET_SIGN = "PRCTC_B_SetSign";
inline constexpr const char* PRCTC_B_SETTINGS_OFF = "PRCTC_B_SettingsOff";
inline constexpr const char* PRCTC_B_SETTINGS_ON = "PRCTC_B_SettingsOn";
// Differs from the composed PRCTC_B_Back and PRCTC_EV_SilentBack, so the three stay separate in
// the reports.
inline constexpr const char* PRCTC_EV_BACK_RESULT = "PRCTC_EV_BackResult";
inline constexpr const char* PRCTC_SHOW = "PRCTC_Show";

// Training.
inline constexpr const char* TRN_EV_END = "TRN_EV_End";
inline constexpr const char* TRN_RS_B_AGAIN = "TRN_RS_B_Again";
inline constexpr const char* TRN_RS_B_END = "TRN_RS_B_End";
// One of three system back names for training: TRN_B_SysBack is composed, this one and
// TRN_SETS_B_SysBack are written out.
inline constexpr const char* TRN_RS_B_SYS_BACK = "TRN_RS_B_SysBack";
inline constexpr const char* TRN_SHOW = "TRN_Show";
// Training's set picker.
inline constexpr const char* TRN_RS_B_SETS = "TRN_RS_B_Sets";
inline constexpr const char* TRN_SETS_B_PATH = "TRN_SETS_B_Path";
inline constexpr const char* TRN_SETS_B_PLACEMENT = "TRN_SETS_B_Placement";
inline constexpr const char* TRN_SETS_B_SAVED = "TRN_SETS_B_Saved";
// The text ends in SaveTrain, unlike the constant's name, and is one of two close neighbours:
// TRN_SETS_B_Saved is another event. Search the reports for the text, not the constant.
inline constexpr const char* TRN_SETS_B_SAVE = "TRN_SETS_B_SaveTrain";
inline constexpr const char* TRN_SETS_B_CANCEL = "TRN_SETS_B_Cancel";
inline constexpr const char* TRN_SETS_B_SYS_BACK = "TRN_SETS_B_SysBack";

// The game services.
inline constexpr const char* GPG_EV_SIGN_IN = "GPG_EV_SignIn";

// The modes' prefixes and the suffixes every mode sends alike.
inline constexpr const char* QUIZ_PREFIX = "QZ";
// A prefix carries no underscore at its end because each suffix starts with one: MRTHN + _B_Back
// gives MRTHN_B_Back. An underscore added on either side would double it and start a new event
// name.
inline constexpr const char* MARATHON_PREFIX = "MRTHN";
inline constexpr const char* PRACTICE_PREFIX = "PRCTC";
inline constexpr const char* TRAINING_PREFIX = "TRN";
// Prefix and suffix are both pointers, so one of them must become a std::string before they are
// joined; adding two pointers does not compile.
inline constexpr const char* BACK_SUFFIX = "_B_Back";
inline constexpr const char* SYS_BACK_SUFFIX = "_B_SysBack";
// The text says Ok where the constant says next: for quiz the event is QZ_B_Ok.
inline constexpr const char* NEXT_SUFFIX = "_B_Ok";
inline constexpr const char* FIRST_MOVE_SUFFIX = "_EV_FirstMove";
// Has its own text beside _B_Back and _B_SysBack, so this way back is counted apart from those
// two.
inline constexpr const char* SILENT_BACK_SUFFIX = "_EV_SilentBack";

} // namespace Numora::AnalyticsEvents
