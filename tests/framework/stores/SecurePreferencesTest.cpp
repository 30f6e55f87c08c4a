// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreFixture.h"

#include "engine/crypto/Md5.h"

namespace fs = std::filesystem;
using Engine::Md5;
using Groundwork::Managers::SecurePreferences;

namespace {

// The fixture creates its secure store without arguments, so that store's defaults must equal
// these two build settings; otherwise the names and digests expected below match nothing.
const std::string SECRET = NUMORA_SECURE_PREFS_SECRET_KEY;
const std::string SUFFIX = NUMORA_SECURE_PREFS_DIGEST_SUFFIX;

// The digest as the store defines it, computed here on its own.
std::string Digest(const std::string& _text, const std::string& _secret = SECRET) { return Md5::Hex(_text + _secret); }
// The value entry is named by hashing the key followed by the secret, so the readable key does not
// appear in the store.
std::string ValueName(const std::string& _key) { return Digest(_key); }
// The suffix goes between key and secret: for "k" the hashed text is k, then SUFFIX, then SECRET.
// That gives the digest entry a name apart from the value entry's.
std::string DigestName(const std::string& _key) { return Digest(_key + SUFFIX); }

} // namespace

class SecurePreferencesTest : public StoreFixture {
protected:
    // Another build's store over the same preference store and folder.
    SecurePreferences& OtherBuild(const std::string& _secret, const std::string& _suffix)
    {
        // Each call adds another child object with its own store, owned by the current runtime.
        // The returned reference is valid until the next Restart().
        return managers->CreateChild("other build").AddComponent<SecurePreferences>(_secret, _suffix);
    }
};

TEST_F(SecurePreferencesTest, BuildSettingsHaveTheirFixedShape)
{
    EXPECT_EQ(SUFFIX.size(), 6u);
    EXPECT_FALSE(SECRET.empty());
    // "short" has five characters against the six asserted above, and the constructor refuses it.
    // Suffixes passed to OtherBuild() must have the full length too.
    EXPECT_THROW(SecurePreferences("secret", "short"), std::invalid_argument);
}

TEST_F(SecurePreferencesTest, EachValueLiesUnderADigestedKeyBesideTheDigestOfItsText)
{
    // The two functions are stored, not run, when the table is built, so each write happens in its
    // own turn of the loop. The text is what the digest is expected to be taken over.
    struct Case {
        const char* key;
        std::function<void()> set;
        std::string text;
        std::function<bool()> valueEntryHolds;
    };
    // The digest covers a value's text, not its stored form: 1.0f / 3.0f is kept as a full float
    // but digested as "0.3333333". A file keeps its bytes on disk and puts just its digest among
    // the preferences. The "false" row also asks for HasKey, because a stored 0 is easily mistaken
    // for a default.
    const Case cases[] = {
        {"int", [&] { secure->SetInt("int", -42); }, "-42",
         [&] { return Prefs().GetInt(ValueName("int"), 0) == -42; }},
        {"bool", [&] { secure->SetBool("bool", true); }, "1", [&] { return Prefs().GetInt(ValueName("bool"), 0) == 1; }},
        {"false", [&] { secure->SetBool("false", false); }, "0",
         [&] { return Prefs().HasKey(ValueName("false")) && Prefs().GetInt(ValueName("false"), -1) == 0; }},
        {"float", [&] { secure->SetFloat("float", 1.5f); }, "1.5",
         [&] { return Prefs().GetFloat(ValueName("float"), 0.0f) == 1.5f; }},
        {"float.third", [&] { secure->SetFloat("float.third", 1.0f / 3.0f); }, "0.3333333",
         [&] { return Prefs().GetFloat(ValueName("float.third"), 0.0f) == 1.0f / 3.0f; }},
        {"long", [&] { secure->SetLong("long", -9000000000); }, "-9000000000",
         [&] { return Prefs().GetString(ValueName("long")) == "-9000000000"; }},
        {"string", [&] { secure->SetString("string", "привет"); }, "привет",
         [&] { return Prefs().GetString(ValueName("string")) == "привет"; }},
        {"file.txt", [&] { secure->SaveFileData("file.txt", "whole file"); }, "whole file",
         [&] { return ReadBytes(Root() / "file.txt") == "whole file" && !Prefs().HasKey(ValueName("file.txt")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set();
        // Checked past the secure store, on the raw entry or file, so an error that cancels out
        // between setter and getter still shows.
        EXPECT_TRUE(c.valueEntryHolds());
        EXPECT_EQ(Prefs().GetString(DigestName(c.key)), Digest(c.text));
        EXPECT_FALSE(Prefs().HasKey(c.key));
    }
}

TEST_F(SecurePreferencesTest, AFloatAndAnIntAreDigestedInTheDevicesCulture)
{
    // The fixture starts in English, so the engine is started anew to get a language whose decimal
    // separator is a comma.
    Restart(Engine::SystemLanguage::Russian);
    secure->SetFloat("f", 1.5f);
    secure->SetInt("i", -7);
    EXPECT_EQ(Prefs().GetString(DigestName("f")), Digest("1,5"));
    EXPECT_EQ(Prefs().GetString(DigestName("i")), Digest("-7"));
    EXPECT_EQ(secure->GetFloat("f"), 1.5f);
    // Without saving, the next start would find no entries, and the zero expected below would
    // prove nothing about the digest.
    secure->SaveData();

    // The same value under an English device has another text, so its digest fails.
    Restart(Engine::SystemLanguage::English);
    // The stored digest was made from "1,5" but is now recomputed from "1.5". They differ, so the
    // getter returns zero although the float entry is unchanged.
    EXPECT_EQ(secure->GetFloat("f"), 0.0f);
    // An int has no decimal separator: "-7" is the same text in both languages and its digest
    // still fits.
    EXPECT_EQ(secure->GetInt("i"), -7);
    secure->SetFloat("f", 1.5f);
    EXPECT_EQ(Prefs().GetString(DigestName("f")), Digest("1.5"));
}

TEST_F(SecurePreferencesTest, AValueEditedBesideTheStoreReadsEmptyUntilSetAgain)
{
    secure->SetInt("int", 5);
    secure->SetFloat("float", 2.5f);
    secure->SetBool("bool", true);
    secure->SetString("string", "v");
    secure->SetLong("long", 12);
    secure->SaveFileData("file", "f");

    // From here on entries are changed behind the secure store's back. The digest entry still
    // belongs to the old value, here "5", while the value entry now says 6.
    Prefs().SetInt(ValueName("int"), 6);
    Prefs().SetFloat(ValueName("float"), 3.5f);
    // The bool is handled the other way round: its value stays 1 and its digest is replaced, so a
    // mismatch from either side is covered.
    Prefs().SetInt(ValueName("bool"), 1);
    Prefs().SetString(DigestName("bool"), Digest("0")); // a digest that fits another value
    Prefs().SetString(ValueName("string"), "w");
    Prefs().SetString(ValueName("long"), "13");
    WriteBytes(Root() / "file", "g");

    // Each getter recomputes the digest from what it finds and compares it with the stored one. A
    // mismatch gives the type's empty value, not an exception.
    EXPECT_EQ(secure->GetInt("int"), 0);
    EXPECT_EQ(secure->GetFloat("float"), 0.0f);
    EXPECT_FALSE(secure->GetBool("bool"));
    EXPECT_EQ(secure->GetString("string"), "");
    EXPECT_EQ(secure->GetLong("long"), 0);
    EXPECT_EQ(secure->LoadFileData("file"), "");
    // A failed check changes nothing.
    EXPECT_EQ(Prefs().GetInt(ValueName("int"), 0), 6);
    EXPECT_EQ(Prefs().GetString(DigestName("int")), Digest("5"));

    // The entry already holds 6 from the edit above. What makes it readable again is the matching
    // digest that SetInt writes with it.
    secure->SetInt("int", 6);
    secure->SetString("string", "w");
    secure->SaveFileData("file", "g");
    EXPECT_EQ(secure->GetInt("int"), 6);
    EXPECT_EQ(secure->GetString("string"), "w");
    EXPECT_EQ(secure->LoadFileData("file"), "g");
}

TEST_F(SecurePreferencesTest, AnEmptyStringPassesItsCheck)
{
    secure->SetString("k", "");
    // A failed check would also read as an empty string, so the getter alone proves nothing here;
    // the digest entry is compared directly.
    EXPECT_EQ(Prefs().GetString(DigestName("k")), Digest(""));
    EXPECT_EQ(secure->GetString("k"), "");
    EXPECT_TRUE(secure->HasKey("k"));
}

TEST_F(SecurePreferencesTest, HasKeyLooksOnlyAtTheValueEntry)
{
    secure->SetString("k", "v");
    // With the digest gone the value entry remains, so HasKey says yes while GetString returns the
    // empty value: a missing digest counts as a failed check.
    Prefs().DeleteKey(DigestName("k"));
    EXPECT_TRUE(secure->HasKey("k"));
    EXPECT_EQ(secure->GetString("k"), "");
}

TEST_F(SecurePreferencesTest, AKeyAndAFileOfOneNameShareTheirDigest)
{
    secure->SaveFileData("k", "file text");
    EXPECT_EQ(secure->LoadFileData("k"), "file text");
    // The digest entry's name depends on the name alone, so this write replaces the digest that
    // SaveFileData stored for the file "k".
    secure->SetString("k", "other text");
    EXPECT_EQ(secure->GetString("k"), "other text");
    // The file's text is now compared with the digest of "other text" and fails. The bytes on disk
    // are untouched, as the next line shows.
    EXPECT_EQ(secure->LoadFileData("k"), "");
    EXPECT_EQ(ReadBytes(Root() / "k"), "file text");
}

TEST_F(SecurePreferencesTest, RemoveKeyDeletesBothEntries)
{
    secure->SetInt("k", 1);
    secure->RemoveKey("k");
    // Both raw names are checked, since HasKey on the secure store would not notice a digest entry
    // left behind.
    EXPECT_FALSE(Prefs().HasKey(ValueName("k")));
    EXPECT_FALSE(Prefs().HasKey(DigestName("k")));
}

TEST_F(SecurePreferencesTest, BuildsWithAnotherSecretOrSuffixReadOnlyEmptyValues)
{
    secure->SetInt("int", 5);
    secure->SetFloat("float", 2.5f);
    secure->SetBool("bool", true);
    secure->SetString("string", "v");
    secure->SetLong("long", 12);
    secure->SaveFileData("file", "f");

    struct Case {
        const char* name;
        std::string secret;
        std::string suffix;
    };
    // Another secret changes the names of both entries, so nothing is found. Another suffix
    // changes the digest entry's name alone, so the value is found but has no digest to match.
    // "_other" has six characters, as the constructor demands.
    const Case cases[] = {
        {"another secret", SECRET + "x", SUFFIX},
        {"another suffix", SECRET, "_other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& other = OtherBuild(c.secret, c.suffix);
        EXPECT_EQ(other.GetInt("int"), 0);
        EXPECT_EQ(other.GetFloat("float"), 0.0f);
        EXPECT_FALSE(other.GetBool("bool"));
        EXPECT_EQ(other.GetString("string"), "");
        EXPECT_EQ(other.GetLong("long"), 0);
        // The file name is not digested, so the other build does find the file; it is the failed
        // digest check that makes it read as empty.
        EXPECT_EQ(other.LoadFileData("file"), "");
    }
    // Only the secret changes the value entry's name; a suffix build finds the value entry.
    EXPECT_FALSE(OtherBuild(SECRET + "x", SUFFIX).HasKey("string"));
    EXPECT_TRUE(OtherBuild(SECRET, "_other").HasKey("string"));
}

TEST_F(SecurePreferencesTest, WithAnEmptySecretTheDigestIsPlainMd5OfTheUtf8Text)
{
    // Expected names and digests are computed with Md5::Hex directly from here on, because
    // Digest() would append SECRET, which this store does not use.
    auto& open = OtherBuild("", SUFFIX);
    open.SetString("key", "привет");
    EXPECT_EQ(Prefs().GetString(Md5::Hex("key")), "привет");
    // Known MD5 of the six Cyrillic letters' twelve UTF-8 bytes.
    EXPECT_EQ(Prefs().GetString(Md5::Hex("key" + SUFFIX)), "608333adc72f545078ede3aad71bfe74");
    open.SetString("abc", "abc");
    // Key and value are both "abc", so the value entry's name and the stored digest are the same
    // hash. The suffix keeps the two entries apart.
    EXPECT_EQ(Prefs().GetString(Md5::Hex("abc" + SUFFIX)), "900150983cd24fb0d6963f7d28e17f72");
    // Checks the hash function itself against the well-known MD5 of "abc", so a fault in Md5
    // cannot hide by affecting both sides of the comparisons.
    EXPECT_EQ(Md5::Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(open.GetString("key"), "привет");
}
