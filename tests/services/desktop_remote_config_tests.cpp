// The desktop's remote tuning against a real HTTP server on the loopback: a published document
// changes the tuning and the level order of a booting game; a server that hangs, fails, floods
// or talks nonsense leaves the registered defaults, and the game plays on.

#include <thread>

#include "core/game.h"
#include "core/game_constant.h"
#include "core/level_config.h"
#include "engine/prefs/preference_store.h"
#include "loopback_tls_server.h"
#include "support/game/game_statics.h"
#include "support/loopback_http_server.h"
#include "platform/temp_folder.h"
#include "services_fixture.h"
#include "services/desktop_remote_config.h"

namespace kf::test {
namespace {

namespace GC = GameConstant;
using Reply = LoopbackHttpServer::Reply;

// Boots the game with remote tuning fetched from loopback servers or local files, then reads the
// tuning values and level order that result. The fetch runs in real time while the world moves by
// stepped frames, so the tests step and sleep together until the tuning is marked as applied,
// which happens on failure too. Tests that boot several worlds reset the game statics first,
// because the applied flag and the tuning are shared by the whole process. This ten-second limit
// bounds that wait.
constexpr auto kRealTimeLimit = std::chrono::seconds(10);
// Keeps the hanging server's case short: 300 ms is far below the three seconds a failing boot may
// take.
constexpr auto kShortTimeout = std::chrono::milliseconds(300);

/// The shipped game booting on a fresh save, with remote tuning from `settings`.
class DesktopRemoteTuningTest : public ServicesTest {
 protected:
  // Takes the world as an argument so that table tests can boot one per case. The game is
  // registered before the services, and the remote config goes into a copy of the recording
  // providers.
  static void Boot(TestWorld& world, RemoteConfigSettings settings, const ServiceProviders& recording) {
    GameOptions options;
    options.store = std::make_shared<PreferenceStore>();
    RegisterGame(world.world(), options);
    ServiceProviders providers = recording;
    providers.remoteConfig = std::make_shared<DesktopRemoteConfig>(std::move(settings));
    InstallServices(world.world(), std::move(providers));
  }
  void Boot(RemoteConfigSettings settings) { Boot(game, std::move(settings), Recording()); }
  /// Adverts that never fill: no app-open advert holds the boot.
  ServiceProviders Recording() const {
    provider->appOpenFills = false;
    return {provider, provider, {analytics, attribution, nullptr}};
  }

  /// Frames stepped, in real time too, until remote tuning has been applied.
  static bool StepUntilApplied(TestWorld& world) {
    const auto until = std::chrono::steady_clock::now() + kRealTimeLimit;
    // The flag is static: without a reset between boots it would still be true and this loop would
    // end before the new fetch had finished.
    while (!MainModel::isRemoteConfig && std::chrono::steady_clock::now() < until) {
      world.Step();
      // Stepping alone would race through many frames before a socket could answer; the pause lets
      // real time pass for the server.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return MainModel::isRemoteConfig;
  }

  /// The boot leaves for the first level within the bar's four seconds and a frame or two.
  static bool Plays(TestWorld& world) {
    for (int frame = 0; frame < 300; ++frame) {
      world.Step();
      if (world.world().Scenes().ActiveName() == GC::SCENE_GAME) return true;
    }
    return false;
  }

  static RemoteConfigSettings At(std::string address) {
    RemoteConfigSettings settings;
    settings.address = std::move(address);
    settings.timeout = kShortTimeout;
    return settings;
  }

  // Returns a reference into this world's level configuration, so it must not be kept after the
  // world is gone.
  static const std::vector<std::string>& Levels(TestWorld& world) { return LevelConfig::Instance(&world.world()).levels; }

  static void ExpectRegisteredDefaults(TestWorld& world) {
    EXPECT_EQ(MainModel::tuning.levelShowWatchAdSword, 10);
    EXPECT_EQ(Levels(world)[12], "level-config/level-12");
  }
};

TEST_F(DesktopRemoteTuningTest, APublishedDocumentChangesTheTuningAndTheLevelOrder) {
  LoopbackHttpServer server([](const std::string& path) {
    // Any other path gets an empty document with a 404, so the changed values also prove that the
    // right path was asked for.
    if (path != "/tuning.json") return Reply{404, "{}"};
    // A number and two strings: tuning values may arrive quoted, as "40" and "true" do here.
    // LEVEL_TEST_12 puts level 40 into slot 12.
    return Reply{200, R"({"LEVEL_SHOW_WATCH_AD_SWORD": 3, "LEVEL_TEST_12": "40", "USE_BOSS_TAP": "true"})"};
  });
  ASSERT_TRUE(server.Listening());
  Boot(At(server.Url("/tuning.json")));
  ASSERT_TRUE(StepUntilApplied(game));
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_EQ(MainModel::tuning.levelShowWatchAdSword, 3);
  EXPECT_TRUE(MainModel::tuning.useBossTap);
  EXPECT_EQ(Levels(game)[12], "level-config/level-40");
  // The renamed path alone would not show that the level data followed, so the record in slot 12
  // is compared with the one in slot 40.
  const CastleModeConfig* slot = MainModel::LevelRecord(12);
  const CastleModeConfig* forty = MainModel::LevelRecord(40);
  ASSERT_TRUE(slot && forty);
  EXPECT_EQ(slot->castles.size(), forty->castles.size());
  EXPECT_EQ(slot->player.point, forty->player.point);
  EXPECT_TRUE(Plays(game));
}

TEST_F(DesktopRemoteTuningTest, AServerThatFailsInAnyWayLeavesTheRegisteredDefaultsAndTheGamePlays) {
  struct Case {
    const char* name;
    Reply reply;
    const char* logged;
  };
  // Several bodies carry the value 3, which must not get through: a 500 with good JSON, a document
  // cut off after a valid entry and an object wrapped in a list all have to leave the default of
  // 10. The large reply is a 1 MiB text sent ten times.
  const Case cases[] = {
      {"hangs past the time-out", Reply{.hang = true}, "timed out"},
      {"answers 500", Reply{500, R"({"LEVEL_SHOW_WATCH_AD_SWORD": 3})"}, "the server answered 500"},
      {"sends 10 MiB", Reply{200, std::string(1024 * 1024, ' '), {}, 10}, "larger than 256 KiB"},
      {"sends invalid JSON", Reply{200, R"({"LEVEL_SHOW_WATCH_AD_SWORD": 3, "LEVEL_TEST_12": )"}, "not a JSON object"},
      {"sends a list", Reply{200, R"([{"LEVEL_SHOW_WATCH_AD_SWORD": 3}])"}, "not a JSON object"},
      {"redirects for ever", Reply{302, "", "/tuning.json"}, "redirects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameStatics();
    log.Clear();
    // The same reply goes out for every path, so the redirect leads back to a redirect and never
    // reaches a document.
    LoopbackHttpServer server([&](const std::string&) { return c.reply; });
    ASSERT_TRUE(server.Listening());
    TestWorld world;  // each case boots a game of its own
    // Timed from before the boot, so the three-second bound covers the whole failure, including
    // the time-out or the chain of redirects.
    const auto started = std::chrono::steady_clock::now();
    Boot(world, At(server.Url("/tuning.json?key=s3cret")), Recording());
    ASSERT_TRUE(StepUntilApplied(world));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    ExpectRegisteredDefaults(world);
    EXPECT_TRUE(log.Contains("the defaults stay"));
    EXPECT_TRUE(log.Contains(c.logged)) << ::testing::PrintToString(log.Lines());
    EXPECT_FALSE(log.Contains("s3cret")) << "a query may carry a credential";
    EXPECT_TRUE(Plays(world));
  }
}

TEST_F(DesktopRemoteTuningTest, HttpsIsTakenOnlyFromAServerWhoseCertificateChecksOut) {
  TempFolder folder;
  const std::filesystem::path certificate = folder.Path() / "server.pem";
  LoopbackTlsServer server(R"({"LEVEL_SHOW_WATCH_AD_SWORD": 6})", certificate);
  ASSERT_TRUE(server.Listening());
  // The untrusted round comes first and the server lives through both, so its count of answers at
  // the end covers the two together.
  for (const bool trusted : {false, true}) {
    SCOPED_TRACE(trusted ? "trusted" : "unknown certificate");
    ResetGameStatics();
    log.Clear();
    TestWorld world;
    RemoteConfigSettings settings = At(server.Url("/tuning.json"));
    // Naming the server's own certificate as an authority is the only difference between the
    // rounds; it turns the result from the default 10 into the published 6.
    if (trusted) settings.certificateAuthorities = certificate.string();
    Boot(world, settings, Recording());
    ASSERT_TRUE(StepUntilApplied(world));
    EXPECT_EQ(MainModel::tuning.levelShowWatchAdSword, trusted ? 6 : 10);
    EXPECT_EQ(log.Contains("certificate"), !trusted) << ::testing::PrintToString(log.Lines());
  }
  // One answer for two rounds: the client broke off before the server could reply to it in the
  // untrusted one.
  EXPECT_EQ(server.Answered(), 1);
}

TEST_F(DesktopRemoteTuningTest, NoAddressCompletesAtOnceWithTheRegisteredDefaults) {
  Boot(At(""));
  // Five frames with no real-time wait are enough, because an empty address leaves nothing to
  // fetch.
  game.Step(5);
  EXPECT_TRUE(MainModel::isRemoteConfig);
  ExpectRegisteredDefaults(game);
}

TEST_F(DesktopRemoteTuningTest, ALocalFileIsReadByPathOrFileAddress) {
  TempFolder folder;
  const std::string file = folder.Write("tuning.json", R"({"LEVEL_SHOW_WATCH_AD_SWORD": 4})").string();
  for (const std::string& address : {file, "file://" + file}) {
    SCOPED_TRACE(address);
    ResetGameStatics();
    TestWorld world;
    Boot(world, At(address), Recording());
    ASSERT_TRUE(StepUntilApplied(world));
    EXPECT_EQ(MainModel::tuning.levelShowWatchAdSword, 4);
  }
}

TEST(RemoteConfigAddressTest, TheOptionComesFirstThenTheEnvironmentThenTheSettingsFile) {
  TempFolder folder;
  folder.Write("settings.json", R"({"remote-config": "https://example.org/from-settings.json"})");
  ::unsetenv("KEEPFALL_REMOTE_CONFIG");
  // The variable is cleared first, since one set in the shell running the tests would win over the
  // settings file.
  EXPECT_EQ(RemoteConfigSettings::ResolveAddress("", folder.Path()), "https://example.org/from-settings.json");
  ::setenv("KEEPFALL_REMOTE_CONFIG", "https://example.org/from-env.json", 1);
  EXPECT_EQ(RemoteConfigSettings::ResolveAddress("", folder.Path()), "https://example.org/from-env.json");
  // The variable is still set here and the settings file still exists, so the option is shown to
  // beat both; it comes back unchanged.
  EXPECT_EQ(RemoteConfigSettings::ResolveAddress("tuning.json", folder.Path()), "tuning.json");
  ::unsetenv("KEEPFALL_REMOTE_CONFIG");
  // With no option, no variable and no settings file the address is empty, which boots with the
  // registered defaults.
  EXPECT_EQ(RemoteConfigSettings::ResolveAddress("", folder.Path() / "nowhere"), "");
}

}  // namespace
}  // namespace kf::test
