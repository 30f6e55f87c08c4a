// SPDX-License-Identifier: GPL-3.0-or-later
// The keys-and-sound settings through the driver: kept across a restart, a
// stored key that cannot be used mended with a notice, the screen's rebinding
// by keys with a clash refused, and reduced motion turning the popups' fades
// into cuts.
#include "tests/app/game/InProcessGame.h"

#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::json;

const std::string MENU = "Canvas/GameController/SafeZone/mainMenuUIC/";
const std::string SETTINGS = MENU + "settingsPopup/";

class SettingsTest : public ::testing::Test, protected Numora::Testing::InProcessGame {
protected:
    SettingsTest()
    {
        Start("settings", Options());
        Request({{"cmd", "advance"}, {"seconds", 2}});
    }
    static Numora::App::AppOptions Options()
    {
        Numora::App::AppOptions options;
        options.seed = 3;
        options.lang = "en";
        return options;
    }
    // A new game over the same data folder, as the next start of the program.
    void Restart()
    {
        session.reset();
        host.reset();
        Numora::App::AppOptions options = Options();
        options.dataDir = dataDir;
        options.assetsDir = NUMORA_TEST_ASSETS_DIR;
        host = std::make_unique<Numora::App::GameHost>(options);
        session = std::make_unique<Numora::App::DriveSession>(host->Runtime());
        Request({{"cmd", "advance"}, {"seconds", 2}});
    }
    json Ask(const json& _request) { return json::parse(session->Handle(_request.dump()).front()); }
    json Settings() { return Request({{"cmd", "settings"}}); }
    // The object at _path ("Root/Child/..."), which must be there.
    Engine::SceneObject& Object(const std::string& _path)
    {
        const std::string root = _path.substr(0, _path.find('/'));
        for (Engine::SceneObject* object : host->Runtime().Scenes().AllRoots()) {
            Engine::SceneObject* found = object->Name() == root ? object->Find(_path.substr(root.size() + 1)) : nullptr;
            if (found != nullptr) {
                return *found;
            }
        }
        throw std::logic_error("no object " + _path);
    }
    std::string Status() { return Object(SETTINGS + "Dialog/statusText").GetComponent<Engine::Text>()->Content(); }
    bool IsShown(const std::string& _path) { return Object(_path).IsActiveInHierarchy(); }
    // The button the focus frame is on.
    std::string Framed()
    {
        const json nodes = Request({{"cmd", "tree"}}).at("nodes");
        for (const json& node : nodes) {
            if (node.at("path").get<std::string>().ends_with("focusFrame") && node.contains("frames")) {
                return node.at("frames").get<std::string>();
            }
        }
        return "";
    }
    void Key(const std::string& _key) { Request({{"cmd", "key"}, {"key", _key}}); }
    // Tabs to the button at _path, at most _most presses.
    void TabTo(const std::string& _path, int _most = 12)
    {
        for (int i = 0; i < _most && Framed() != _path; ++i) {
            Key("tab");
        }
        ASSERT_EQ(Framed(), _path);
    }
};

TEST_F(SettingsTest, KeysAndVolumesAreSavedAndRestoredAcrossARestart)
{
    const json chosen = Request({{"cmd", "settings"},
                                 {"set",
                                  {{"keys", {{"pause", "k"}, {"digit_7", "j"}}},
                                   {"volume_cues", 40},
                                   {"volume_speech", 70},
                                   {"speak", true},
                                   {"reduced_motion", "on"}}}});
    EXPECT_EQ(chosen.at("keys").at("pause"), json::array({"k"}));
    EXPECT_EQ(Request({{"cmd", "sounds"}}).at("volume"), 40);

    Restart();
    json restored = Settings();
    restored.erase("ok");
    json expected = chosen;
    expected.erase("ok");
    EXPECT_EQ(restored, expected);
    EXPECT_EQ(restored.at("motion_reduced"), true);
    EXPECT_EQ(Request({{"cmd", "sounds"}}).at("volume"), 40);
    // The restored keys are the ones the game hears: K pauses, P no longer does.
    const json p = Ask({{"cmd", "key"}, {"key", "p"}});
    EXPECT_EQ(p.at("ok"), false);
    EXPECT_NE(p.at("error").get<std::string>().find("unknown key 'p'"), std::string::npos) << p;
    Request({{"cmd", "key"}, {"key", "k"}});
    EXPECT_TRUE(IsShown("FrontEnd/pauseOverlay/Panel")) << "k pauses";

    // All or nothing: a clash in one request changes none of its settings.
    const json refused = Ask({{"cmd", "settings"}, {"set", {{"volume_cues", 90}, {"keys", {{"mute", "k"}}}}}});
    EXPECT_EQ(refused.at("error"), "'k' is already the key of 'pause'; give that action another key first");
    EXPECT_EQ(Settings().at("volume_cues"), 40);
    Request({{"cmd", "settings"}, {"set", {{"keys", "defaults"}}}});
    EXPECT_EQ(Settings().at("keys").at("pause"), json::array({"p"}));
}

TEST_F(SettingsTest, AStoredKeyThatCannotBeUsedIsMendedToTheDefaultWithANotice)
{
    Engine::PreferenceStore& prefs = Engine::PreferenceStore::Instance();
    prefs.SetString("keys", "pause=P;jump=j;mute=n");
    prefs.SetInt("volume_cues", 400);
    prefs.SetString("reduced_motion", "sideways");
    ASSERT_TRUE(prefs.Save());
    Restart();
    const json settings = Settings();
    EXPECT_EQ(settings.at("keys").at("pause"), json::array({"p"}));
    EXPECT_EQ(settings.at("keys").at("mute"), json::array({"n"})) << "the usable part is kept";
    EXPECT_EQ(settings.at("volume_cues"), 100);
    EXPECT_EQ(settings.at("reduced_motion"), "auto");
    int mended = 0;
    const json notices = Request({{"cmd", "notices"}}).at("notices");
    for (const json& notice : notices) {
        mended += notice.at("kind") == "keys-mended" ? 1 : 0;
    }
    EXPECT_EQ(mended, 2);
    // Mended once: the next start has nothing to say.
    Restart();
    const json later = Request({{"cmd", "notices"}}).at("notices");
    for (const json& notice : later) {
        EXPECT_NE(notice.at("kind"), "keys-mended") << notice;
    }
}

TEST_F(SettingsTest, TheScreenRebindsAnActionByItsNextKeyAndRefusesAKeyAnotherHas)
{
    Request({{"cmd", "tap"}, {"handler", "MainMenuUIC.OnInfoPressed"}});
    Request({{"cmd", "tap"}, {"path", MENU + "infoPopup/Dialog/SettingsBtn"}});
    Request({{"cmd", "advance"}, {"seconds", 0.5}});
    ASSERT_TRUE(IsShown(SETTINGS + "Dialog"));
    Request({{"cmd", "tap"}, {"handler", "SettingsPopup.OnNextPagePressed"}});

    struct Case {
        int row;
        const char* key;
        const char* status;
        json pause;
    };
    // Row 7 of the first keys page is Pause.
    const Case cases[] = {
        {7, "m", "M is already the key of “Mute”: give that one another key first", json::array({"p"})},
        {7, "back", "Choose an action, then press its new key", json::array({"p"})},
        {7, "k", "“Pause” is now K", json::array({"k"})},
        {7, "p", "“Pause” is now P", json::array({"p"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Request({{"cmd", "tap"}, {"path", SETTINGS + "Dialog/KeyRow" + std::to_string(c.row)}});
        EXPECT_EQ(Status(), "Press the new key for “Pause” (Escape cancels)");
        Request({{"cmd", "key"}, {"key", c.key}});
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Settings().at("keys").at("pause"), c.pause);
        // The key went to the screen only: no pause, no mute, the screen still
        // open.
        EXPECT_FALSE(IsShown("FrontEnd/pauseOverlay/Panel"));
        EXPECT_EQ(Request({{"cmd", "sounds"}}).at("muted"), false);
        EXPECT_TRUE(IsShown(SETTINGS + "Dialog"));
    }
    // Back closes the screen, and only it: the About popup stays.
    Request({{"cmd", "key"}, {"key", "back"}});
    Request({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_FALSE(IsShown(SETTINGS + "Dialog"));
    EXPECT_TRUE(IsShown(MENU + "infoPopup/Dialog"));
    EXPECT_FALSE(host->Runtime().HasQuit());
}

TEST_F(SettingsTest, TheScreenIsReachedAndUsedByKeysAlone)
{
    Key("tab");
    Key("shift+tab");
    ASSERT_EQ(Framed(), MENU + "InfoBtn");
    Key("enter");
    Request({{"cmd", "advance"}, {"seconds", 0.5}});
    TabTo(MENU + "infoPopup/Dialog/SettingsBtn");
    Key("enter");
    Request({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_EQ(Framed(), SETTINGS + "Dialog/CloseBtn") << "the popup takes the focus";
    TabTo(SETTINGS + "Dialog/soundPage/CueLowerBtn");
    Key("enter");
    EXPECT_EQ(Settings().at("volume_cues"), 90);
    TabTo(SETTINGS + "Dialog/NextPageBtn");
    Key("enter");
    TabTo(SETTINGS + "Dialog/KeyRow8");
    Key("enter");
    Key("n");
    EXPECT_EQ(Settings().at("keys").at("mute"), json::array({"n"}));
    Key("n");
    EXPECT_EQ(Request({{"cmd", "sounds"}}).at("muted"), true) << "the new key mutes at once";
}

TEST_F(SettingsTest, TheVolumeAndMotionButtonsStepAndCycle)
{
    Request({{"cmd", "tap"}, {"handler", "MainMenuUIC.OnInfoPressed"}});
    Request({{"cmd", "tap"}, {"handler", "SettingsPopup.Show"}});
    Request({{"cmd", "tap"}, {"handler", "SettingsPopup.OnCueLowerPressed"}});
    Request({{"cmd", "tap"}, {"handler", "SettingsPopup.OnCueLowerPressed"}});
    Request({{"cmd", "tap"}, {"handler", "SettingsPopup.OnSpeechLowerPressed"}});
    Request({{"cmd", "tap"}, {"handler", "SettingsPopup.OnCueRaisePressed"}});
    Request({{"cmd", "tap"}, {"handler", "SettingsPopup.OnSpeakPressed"}});
    Request({{"cmd", "tap"}, {"handler", "SettingsPopup.OnMotionPressed"}});
    const json settings = Settings();
    EXPECT_EQ(settings.at("volume_cues"), 90);
    EXPECT_EQ(settings.at("volume_speech"), 90);
    EXPECT_EQ(settings.at("speak"), true);
    EXPECT_EQ(settings.at("reduced_motion"), "on");
    EXPECT_EQ(Object(SETTINGS + "Dialog/soundPage/CueText").GetComponent<Engine::Text>()->Content(), "Sounds 90%");
    for (int i = 0; i < 12; ++i) {
        Request({{"cmd", "tap"}, {"handler", "SettingsPopup.OnCueRaisePressed"}});
    }
    EXPECT_EQ(Settings().at("volume_cues"), 100) << "a step never passes the top";
}

TEST_F(SettingsTest, ReducedMotionShowsAPopupWholeOnItsFirstFrame)
{
    struct Case {
        const char* motion;
        bool whole;
    };
    for (const Case c : {Case{"off", false}, Case{"on", true}}) {
        SCOPED_TRACE(c.motion);
        Request({{"cmd", "settings"}, {"set", {{"reduced_motion", c.motion}}}});
        Request({{"cmd", "tap"}, {"handler", "MainMenuUIC.OnInfoPressed"}});
        Request({{"cmd", "frames"}, {"n", 1}});
        const float alpha = Object(MENU + "infoPopup").GetComponent<Engine::CanvasGroup>()->Alpha();
        if (c.whole) {
            EXPECT_FLOAT_EQ(alpha, 1.0f);
        } else {
            EXPECT_LT(alpha, 1.0f);
        }
        Request({{"cmd", "tap"}, {"handler", "InfoPopup.OnClosePressed"}});
        Request({{"cmd", "frames"}, {"n", 1}});
        if (c.whole) {
            EXPECT_FLOAT_EQ(Object(MENU + "infoPopup").GetComponent<Engine::CanvasGroup>()->Alpha(), 0.0f)
                << "gone at once";
        }
        Request({{"cmd", "advance"}, {"seconds", 1}});
    }
}

} // namespace
