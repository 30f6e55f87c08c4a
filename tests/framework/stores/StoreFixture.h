// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Runtime.h"
#include "engine/store/PreferenceStore.h"
#include "framework/stores/FilesManager.h"
#include "framework/stores/Preferences.h"
#include "framework/stores/SecurePreferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

// A running engine over a temporary data folder with the three store managers under one
// object, initialised as the director would. Restart() ends the process's life and starts
// a new one over the same folder, as the next launch of the game would.
class StoreFixture : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time out of each other's folders,
    // and the test name separates the tests within one. Typed tests repeat a name for each store
    // type, so the folder is also emptied before use.
    StoreFixture()
        : dir(std::filesystem::temp_directory_path()
              / ("numora-stores-" + std::to_string(::getpid()) + "-"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Start(Engine::SystemLanguage::English);
    }
    ~StoreFixture() override
    {
        // The runtime goes first, because its preference file lies in the folder that is deleted
        // next.
        runtime.reset();
        std::filesystem::remove_all(dir);
    }

    void Start(Engine::SystemLanguage _language)
    {
        // The old runtime must be gone before the new one is built. Assignment alone would
        // construct the new one first, and two would then be alive over the same prefs.db.
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Options{
            .seed = 1,
            .application = {.persistentDataPath = dir.string(), .language = _language},
            .preferencesFile = dir / "prefs.db",
        });
        // This pointer and the three below point into the scene of the new runtime, so each
        // Start() has to set them all again.
        managers = &runtime->Scenes().ActiveScene().CreateRoot("Managers");
        files = &managers->AddComponent<Groundwork::Managers::FilesManager>();
        preferences = &managers->AddComponent<Groundwork::Managers::Preferences>();
        secure = &managers->AddComponent<Groundwork::Managers::SecurePreferences>();
        // All three components exist before the first is initialised. The root folder is created
        // last, so Root() is there when a test begins.
        files->InitManager();
        preferences->InitManager();
        secure->InitManager();
        files->CheckCreateRootDirectory();
    }

    // Nothing is saved here: a test calls SaveData() first for what should survive. The language
    // falls back to English unless given, whatever the previous run used.
    void Restart(Engine::SystemLanguage _language = Engine::SystemLanguage::English) { Start(_language); }

    Engine::PreferenceStore& Prefs() { return Engine::PreferenceStore::Instance(); }
    std::filesystem::path Root() const { return dir / NUMORA_FILES_ROOT_DIRECTORY; }

    static void WriteBytes(const std::filesystem::path& _path, const std::string& _bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the caller goes on. The parent folder must already exist.
        std::ofstream(_path, std::ios::binary) << _bytes;
    }
    static std::string ReadBytes(const std::filesystem::path& _path)
    {
        std::ifstream in(_path, std::ios::binary);
        // A file that cannot be opened yields an empty string. Binary mode keeps line endings as
        // they are, so tests can compare exact bytes.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine::Runtime> runtime;
    // None of these pointers owns its object; they live and die with the runtime.
    Engine::SceneObject* managers = nullptr;
    Groundwork::Managers::FilesManager* files = nullptr;
    Groundwork::Managers::Preferences* preferences = nullptr;
    Groundwork::Managers::SecurePreferences* secure = nullptr;
};
