#include "data/SoundEffectTable.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundEffectTableTest, EachEffectNamesItsFile) {
    const struct {
        TsvSoundEffect effect;
        const char* file;
    } cases[] = {
        {TsvSoundEffect::EndAwardNotes, "end_award_notes.mp3"},
        {TsvSoundEffect::EndGradeAppear, "end_grade_appear.mp3"},
        {TsvSoundEffect::EndNewRecord, "end_new_record.mp3"},
        {TsvSoundEffect::EndScoreAppear, "end_score_appear.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(soundEffectFile(c.effect), c.file);
        EXPECT_EQ(kSoundEffectFiles[static_cast<std::size_t>(c.effect)], c.file);
    }
}

TEST(SoundEffectTableTest, AValueOutsideTheEnumNamesNoFile) {
    EXPECT_EQ(soundEffectFile(static_cast<TsvSoundEffect>(4)), "");
    EXPECT_EQ(soundEffectFile(static_cast<TsvSoundEffect>(-1)), "");
}

} // namespace
