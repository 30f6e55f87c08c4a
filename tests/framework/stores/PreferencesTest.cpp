// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreFixture.h"

#include "engine/crypto/Md5.h"

#include <cmath>
#include <limits>

namespace fs = std::filesystem;
using Groundwork::Managers::Preferences;
using Groundwork::Managers::SecurePreferences;

// The operations both stores offer, checked on each.
template <class Store>
class BothStoresTest : public StoreFixture {
protected:
    // Picks the fixture's pointer by the store type under test, so one test body runs on either
    // store. Call it again after Restart(), which builds new components: a reference kept from
    // before would dangle.
    Store& S()
    {
        // The two branches return different types. With if constexpr the branch not taken is never
        // instantiated, so each version of S() returns just the store it is declared for.
        if constexpr (std::is_same_v<Store, Preferences>) {
            return *preferences;
        } else {
            return *secure;
        }
    }
};

using StoreTypes = ::testing::Types<Preferences, SecurePreferences>;
// The fixture is now a dependent base class, so the tests below must reach its members through
// this->; a bare S() or Restart() would not be found.
TYPED_TEST_SUITE(BothStoresTest, StoreTypes);

TYPED_TEST(BothStoresTest, KeysNeverSetReadAsEmptyValues)
{
    auto& s = this->S();
    // A missing key gives the type's zero value and does not throw. The two Has checks come after
    // the reads, so they also show that reading a key does not create it.
    EXPECT_EQ(s.GetInt("never"), 0);
    EXPECT_EQ(s.GetFloat("never"), 0.0f);
    EXPECT_FALSE(s.GetBool("never"));
    EXPECT_EQ(s.GetString("never"), "");
    EXPECT_EQ(s.GetLong("never"), 0);
    EXPECT_FALSE(s.HasKey("never"));
    EXPECT_FALSE(s.HasFile("never"));
}

TYPED_TEST(BothStoresTest, ValuesOfEveryTypeReadBackAndSurviveARestart)
{
    // Both lambdas capture this and fetch the store inside their body, not once outside, because
    // check() runs again on the store built by Restart().
    auto write = [this] {
        auto& s = this->S();
        s.SetInt("int", -42);
        s.SetInt("int.max", std::numeric_limits<int>::max());
        s.SetLong("long.min", std::numeric_limits<std::int64_t>::min());
        // The extremes show that no digit is lost on the way: 9223372036854775807 passed through a
        // double would come back one higher.
        s.SetLong("long.max", std::numeric_limits<std::int64_t>::max());
        s.SetFloat("float", 1.5f);
        // One third has no finite binary form, so the exact comparison in check() passes only if
        // the float returns with its full precision.
        s.SetFloat("float.third", 1.0f / 3.0f);
        s.SetFloat("float.tiny", -2.5e-7f);
        s.SetBool("true", true);
        s.SetBool("false", false);
        s.SetString("string", "привет, мир");
        s.SetString("string.empty", "");
        s.SaveFileData("file.json", "{\"a\":1}\nещё");
    };
    auto check = [this] {
        auto& s = this->S();
        EXPECT_EQ(s.GetInt("int"), -42);
        EXPECT_EQ(s.GetInt("int.max"), std::numeric_limits<int>::max());
        EXPECT_EQ(s.GetLong("long.min"), std::numeric_limits<std::int64_t>::min());
        EXPECT_EQ(s.GetLong("long.max"), std::numeric_limits<std::int64_t>::max());
        EXPECT_EQ(s.GetFloat("float"), 1.5f);
        EXPECT_EQ(s.GetFloat("float.third"), 1.0f / 3.0f);
        EXPECT_EQ(s.GetFloat("float.tiny"), -2.5e-7f);
        EXPECT_TRUE(s.GetBool("true"));
        EXPECT_FALSE(s.GetBool("false"));
        // A stored false and a stored empty string read the same as a missing key, so HasKey is
        // what proves that they were kept.
        EXPECT_TRUE(s.HasKey("false"));
        EXPECT_EQ(s.GetString("string"), "привет, мир");
        EXPECT_EQ(s.GetString("string.empty"), "");
        EXPECT_TRUE(s.HasKey("string.empty"));
        EXPECT_TRUE(s.HasFile("file.json"));
        EXPECT_EQ(s.LoadFileData("file.json"), "{\"a\":1}\nещё");
    };
    write();
    {
        SCOPED_TRACE("in memory");
        check();
    }
    // Restart() does not save, so without this call the second check would find none of the
    // preference values.
    this->S().SaveData();
    this->Restart();
    {
        SCOPED_TRACE("after a restart");
        check();
    }
}

TYPED_TEST(BothStoresTest, ASetWithoutSaveDataIsLostOnRestart)
{
    this->S().SetInt("saved", 1);
    this->S().SaveData();
    // Set after the save on purpose: "saved" reached the disk, while this value exists in memory
    // alone when the runtime is dropped.
    this->S().SetInt("unsaved", 2);
    this->Restart();
    EXPECT_EQ(this->S().GetInt("saved"), 1);
    EXPECT_FALSE(this->S().HasKey("unsaved"));
}

TYPED_TEST(BothStoresTest, GetBoolIsTrueOnlyForAStoredOne)
{
    auto& s = this->S();
    // A bool shares its storage with an int and is true for exactly 1. The usual C++ conversion
    // would make -1, 2 and 7 true as well.
    for (const int stored : {-1, 0, 2, 7}) {
        SCOPED_TRACE(stored);
        s.SetInt("flag", stored);
        EXPECT_FALSE(s.GetBool("flag"));
        // Reading the entry as a bool must leave the stored int as it was.
        EXPECT_EQ(s.GetInt("flag"), stored);
    }
    s.SetInt("flag", 1);
    EXPECT_TRUE(s.GetBool("flag"));
}

TYPED_TEST(BothStoresTest, GetLongOfTextThatIsNoNumberThrows)
{
    auto& s = this->S();
    // The text starts with valid digits. A parser that stops at the first bad character would
    // return 12, so the exception shows that the whole text has to be a number.
    s.SetString("text", "12a");
    EXPECT_THROW(s.GetLong("text"), std::invalid_argument);
    // Twenty digits, while the largest 64-bit value has nineteen, so this is well formed but too
    // large and gets a different exception from "12a".
    s.SetString("text", "99999999999999999999");
    EXPECT_THROW(s.GetLong("text"), std::out_of_range);
    // GetLong reads the entry that SetString wrote, so text that holds a proper number is
    // accepted, sign included.
    s.SetString("text", "-17");
    EXPECT_EQ(s.GetLong("text"), -17);
}

TYPED_TEST(BothStoresTest, LoadingAMissingFileThrowsFileNotFound)
{
    EXPECT_THROW(this->S().LoadFileData("missing.txt"), fs::filesystem_error);
}

TYPED_TEST(BothStoresTest, RemoveKeyDeletesTheValueButNoFile)
{
    auto& s = this->S();
    s.SetString("k", "v");
    // The file takes the same name as the key, so a RemoveKey that also deleted files would be
    // caught. Just the file's existence is checked, since in the secure store both share one
    // digest entry, which RemoveKey deletes.
    s.SaveFileData("k", "file");
    s.RemoveKey("k");
    EXPECT_FALSE(s.HasKey("k"));
    EXPECT_EQ(s.GetString("k"), "");
    EXPECT_TRUE(s.HasFile("k"));
}

TYPED_TEST(BothStoresTest, ClearDataEmptiesTheFolderAndTheWholePreferenceStore)
{
    auto& s = this->S();
    s.SetInt("mine", 1);
    // Written straight to the engine's store, past the manager under test, to show that ClearData
    // wipes entries the manager never made.
    this->Prefs().SetString("someone else's", "x");
    s.SaveFileData("a.txt", "a");
    // A nested folder with a file in it makes sure the clearing is recursive and not limited to
    // files at the top level.
    fs::create_directories(this->Root() / "sub");
    this->WriteBytes(this->Root() / "sub" / "b.txt", "b");
    s.ClearData();
    EXPECT_FALSE(s.HasKey("mine"));
    EXPECT_FALSE(this->Prefs().HasKey("someone else's"));
    // The root folder itself must outlive the clearing; just its contents go.
    EXPECT_TRUE(fs::is_directory(this->Root()));
    EXPECT_TRUE(fs::is_empty(this->Root()));
}

using PreferencesTest = StoreFixture;

TEST_F(PreferencesTest, StoresUnderPlainKeysWithTheEngineKinds)
{
    preferences->SetInt("i", 5);
    preferences->SetBool("b", true);
    preferences->SetFloat("f", 2.5f);
    preferences->SetLong("l", -9000000000);
    preferences->SetString("s", "text");
    // These reads bypass the manager and look at the raw entries. The default of -1 differs from
    // each expected number, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(Prefs().GetInt("i", -1), 5);
    EXPECT_EQ(Prefs().GetInt("b", -1), 1);
    EXPECT_EQ(Prefs().GetFloat("f", -1.0f), 2.5f);
    // A long lies in the store as decimal text. This one is below the 32-bit minimum of
    // -2147483648, so an int entry could not hold it.
    EXPECT_EQ(Prefs().GetString("l"), "-9000000000");
    EXPECT_EQ(Prefs().GetString("s"), "text");
    preferences->SaveFileData("plain.txt", "plain");
    EXPECT_EQ(ReadBytes(Root() / "plain.txt"), "plain");
}

TEST_F(PreferencesTest, BothStoresKeepTheSameKeyApart)
{
    preferences->SetString("k", "plain");
    // The secure store files its value under a digest of the key, so the same "k" leads to a
    // different entry in the shared preference store.
    secure->SetString("k", "secure");
    EXPECT_EQ(preferences->GetString("k"), "plain");
    EXPECT_EQ(secure->GetString("k"), "secure");
    preferences->RemoveKey("k");
    EXPECT_EQ(secure->GetString("k"), "secure");
}
