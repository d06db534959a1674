// The track pictures' disk cache (round trip, what reads as absent, where files
// go) and the pictures component without a drawing backend: kept pictures show,
// nothing is built. The pictures taken by the real renderer are checked by the
// menu's drawing test.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "flow/PreviewCache.h"
#include "flow/TrackPreviews.h"
#include "platform/base/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own under the system's temporary directory. The process id
// and the test's name are both part of the folder name, so tests running side by side never read
// each other's pictures.
class TrackPreviewsTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("trevolant-previews-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left. The folder is not created
    // here, so the round trip also shows that saving makes the folder it needs.
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  // Red follows u, green follows v and blue jumps from 0 to 1 at the middle, so a swapped channel
  // or a mirrored row would change the pixels being compared.
  static TexturePtr Striped(int w, int h) {
    return Texture::Generate(w, h, [](float u, float v) { return Color(u, v, u > 0.5f ? 1.0f : 0.0f, 1); });
  }
  fs::path folder_;
};

TEST_F(TrackPreviewsTest, APictureComesBackAsWrittenAndEverythingElseReadsAsAbsent) {
  const std::string path = PreviewPath(folder_.string(), "highway-1a2b");
  const TexturePtr picture = Striped(8, 4);
  std::string error;
  ASSERT_TRUE(SavePreview(path, *picture, &error)) << error;
  const TexturePtr back = LoadPreview(path, 8, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->pixels(), picture->pixels());
  EXPECT_FALSE(fs::exists(path + ".part")) << "the temporary file is gone";
  // Raw pixels would take 8 x 4 x 4 = 128 bytes. The extra 200 leave room for the format's own
  // headers at this tiny size.
  EXPECT_LT(fs::file_size(path), 8u * 4u * 4u + 200u) << "a PNG";

  std::ifstream in(path, std::ios::binary);
  // Read before the loop, because the cases overwrite this same file and two of them are made from
  // the good bytes.
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* what;
    std::string bytes;
    int w, h;
    bool warns;  // a damaged file says so; an old one is simply retaken
  } cases[] = {
      {"another size asked for", whole, 16, 8, false},
      {"cut short", whole.substr(0, whole.size() - 5), 8, 4, true},
      {"not a picture", "hello, this is text and nothing else at all", 8, 4, true},
      {"empty", "", 8, 4, true},
  };
  for (const Case& c : cases) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    // Taken anew for each case, so a warning from the case before is not counted again.
    const uint64_t mark = Log::Mark();
    EXPECT_EQ(LoadPreview(path, c.w, c.h), nullptr) << c.what;
    EXPECT_EQ(Log::CountSince(mark, LogLevel::Warning) > 0, c.warns) << c.what;
  }
  EXPECT_EQ(LoadPreview((folder_ / "missing.png").string(), 8, 4), nullptr);

  // A key never leads outside the folder.
  EXPECT_EQ(fs::path(PreviewPath("/data/previews", "../../etc/passwd")).parent_path(), fs::path("/data/previews"));
  // The slash, the backslash and the space each become an underscore. The format version is part
  // of the name, so raising it makes older files go unfound.
  EXPECT_EQ(fs::path(PreviewPath("/data/previews", "a/b\\c d")).filename(), "preview-a_b_c_d-v" + std::to_string(kPreviewFormatVersion) + ".png");
}

TEST_F(TrackPreviewsTest, AFolderInTheWayFailsTheWriteAndSaysSo) {
  fs::create_directories(folder_);
  // A plain file holds the name that the cache needs as a folder, so the folder cannot be made.
  // The parent has to exist first, since opening a stream creates no directories.
  std::ofstream(folder_ / "blocker") << "a file where the folder should be";
  std::string error;
  EXPECT_FALSE(SavePreview(PreviewPath((folder_ / "blocker").string(), "k"), *Striped(4, 4), &error));
  EXPECT_NE(error.find("cannot"), std::string::npos) << error;
}

TEST_F(TrackPreviewsTest, WithoutABackendKeptPicturesShowAndNothingIsBuilt) {
  InstallRenderer(engine());  // no backend: nothing is ever drawn
  // Kept pictures outlive a scene. One left under "onDisk" by an earlier test would show without
  // the file being read.
  TrackPreviews::ForgetAll();
  const int w = 8, h = 4;
  std::string error;
  ASSERT_TRUE(SavePreview(PreviewPath(folder_.string(), "onDisk"), *Striped(w, h), &error)) << error;
  int builds = 0;
  // Created switched off, so that the sizes, the folder and the shots are all in place before the
  // component starts.
  SceneObject& panel = scene().CreateObject("Panel", nullptr, false);
  auto& previews = panel.AddComponent<TrackPreviews>();
  previews.width = w;
  previews.height = h;
  previews.cacheFolder = folder_.string();
  Image* images[2] = {};
  for (int i = 0; i < 2; ++i) {
    SceneObject& o = scene().CreateObject("Picture", &panel.transform(), false);
    images[i] = &o.AddComponent<Image>();
    // Both shots count their builds in the same local variable, which is captured by reference and
    // so has to outlive the steps below.
    previews.shots.push_back({i == 0 ? "onDisk" : "nowhere", [&](SceneObject&) { ++builds; }, {}, {}, *images[i], {}});
  }
  panel.SetActive(true);
  Step(3);
  EXPECT_TRUE(images[0]->gameObject().activeSelf()) << "the picture on disk shows";
  ASSERT_NE(images[0]->sprite, nullptr);
  EXPECT_EQ(images[0]->sprite->pixels(), Striped(w, h)->pixels());
  EXPECT_NE(TrackPreviews::Kept("onDisk"), nullptr) << "and is kept for the next scene";
  EXPECT_FALSE(images[1]->gameObject().activeSelf()) << "the other keeps the plain look";
  EXPECT_EQ(builds, 0) << "nothing is set up where nothing draws";
  // The count covers the callbacks only. This look-up also rules out an empty set left standing in
  // the scene.
  EXPECT_EQ(scene().Find("PreviewSet"), nullptr);
}

}  // namespace
}  // namespace tv
