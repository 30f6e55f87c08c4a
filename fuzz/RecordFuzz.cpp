// SPDX-License-Identifier: GPL-3.0-or-later
// The player-record reader on any text: no crash, and a record it accepts comes back
// the same from its own JSON.
#include "FuzzCheck.h"
#include "game/data/UserData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    const std::string text(reinterpret_cast<const char*>(_data), _size);
    const auto record = Numora::Data::UserData::FromJson(text);
    if (!record) {
        return 0;
    }
    const std::string json = record->ToJson();
    const auto again = Numora::Data::UserData::FromJson(json);
    NUMORA_FUZZ_CHECK(again.has_value(), "a written record reads back");
    NUMORA_FUZZ_CHECK(*again == *record, "a record survives its round trip");
    NUMORA_FUZZ_CHECK(again->ToJson() == json, "a record writes the same text twice");
    return 0;
}
