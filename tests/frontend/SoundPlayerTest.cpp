// Sounds through SDL2_mixer, heard through SDL's disk audio driver, which writes the mixed
// output to a file: a played clip leaves samples there, a muted source leaves silence.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "frontend/SoundPlayer.h"
#include "tests/support/TestEngine.h"

namespace {
namespace fs = std::filesystem;

// Sets an environment variable for the test's lifetime.
class Env {
  public:
    Env(const char* name, const std::string& value) : name_(name) {
        if (const char* old = SDL_getenv(name)) old_ = old;
        SDL_setenv(name, value.c_str(), 1);
    }
    ~Env() { SDL_setenv(name_, old_.c_str(), 1); }

  private:
    const char* name_;
    std::string old_;
};

const char* kSources = R"({"objects": [
  {"name": "Loud", "components": [{"type": "AudioSource", "clip": "jump"}]},
  {"name": "Muted", "components": [{"type": "AudioSource", "clip": "jump", "mute": true}]}]})";

// Plays the named source once and returns the loudest sample the device was given.
int LoudestHeard(const std::string& source) {
    fs::path file = fs::temp_directory_path() / ("ballgame-frontend-audio-" + source + ".raw");
    fs::remove(file);
    int loudest = -1;
    {
        Env driver("SDL_AUDIODRIVER", "disk");
        Env out("SDL_DISKAUDIOFILE", file.string());
        auto engine = MakeTestEngine();
        Scene& scene = LoadText(*engine, kSources);
        SoundPlayer player;
        if (!player.Open()) return -1;
        ComponentOn<AudioSource>(scene, source).Play();
        player.PlayPending(*engine);
        EXPECT_TRUE(engine->PlayedSounds().empty()) << "the frame's sounds are taken";
        SDL_Delay(400);  // the clip lasts 0.22 s
        player.Close();
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    fs::remove(file);
    EXPECT_GT(bytes.size(), 4000u) << "the device ran";
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}
}  // namespace

TEST(SoundPlayer, PlaysASourcesClipAndAMutedSourceStaysSilent) {
    EXPECT_GT(LoudestHeard("Loud"), 3000);
    EXPECT_EQ(LoudestHeard("Muted"), 0);
}

TEST(SoundPlayer, WithoutADeviceTheGameRunsSilentAndStillDrainsTheSounds) {
    Env driver("SDL_AUDIODRIVER", "no-such-driver");
    auto engine = MakeTestEngine();
    Scene& scene = LoadText(*engine, kSources);
    SoundPlayer player;
    EXPECT_FALSE(player.Open());
    ComponentOn<AudioSource>(scene, "Loud").Play();
    player.PlayPending(*engine);
    EXPECT_TRUE(engine->PlayedSounds().empty());
    EXPECT_EQ(player.Started(), 0);
}
