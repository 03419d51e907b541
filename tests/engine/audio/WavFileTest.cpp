/*
 * Writes float samples to a WAV file and reads them back with SDL, so that an independent reader
 * judges the header and the 16-bit data. Calls that can't succeed must return false.
 */
#include "engine/audio/WavFile.h"

#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(WavFileTest, SdlReadsBackTheFormatAndTheSamplesConvertedAsTheDeviceDoes) {
    const testsupport::TempFolder folder;
    const std::string path = folder.file("out.wav");
    // Frames of (left, right).
    const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -2.0f, 1.0f / 32767.0f};
    ASSERT_TRUE(engine::writeWavFile(path, samples.data(), 4, 2, 44100));

    SDL_AudioSpec audio{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &audio, &bytes, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(audio.freq, 44100);
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.format, AUDIO_S16LSB);
    // Four frames of two 16-bit samples are 16 bytes, which also bounds the eight reads below.
    ASSERT_EQ(length, 16u);
    const auto* read = reinterpret_cast<const Sint16*>(bytes);
    // Inside the range the scale is 32767 and the fraction is dropped: 0.5 gives 16383.5, stored
    // as 16383. Values at or beyond ±1 land on the ends, -1.0 on -32768.
    const std::vector<Sint16> expected = {0, 32767, -32768, 16383, -16383, 32767, -32768, 1};
    EXPECT_EQ(std::vector<Sint16>(read, read + 8), expected);
    SDL_FreeWAV(bytes);
}

TEST(WavFileTest, AnUnwritablePathFailsAndLeavesNothing) {
    const testsupport::TempFolder folder;
    const float silence[2] = {0.0f, 0.0f};
    EXPECT_FALSE(engine::writeWavFile(folder.file("no/such/folder/out.wav"), silence, 1, 2, 44100));
    // Here the folder exists but the channel count is zero, so the call must fail without creating
    // the file.
    EXPECT_FALSE(engine::writeWavFile(folder.file("out.wav"), silence, 1, 0, 44100));
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.wav")));
}

} // namespace
