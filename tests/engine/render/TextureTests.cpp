/*
 * Checks pixel storage in textures, the copy from a render target into a texture, and the named
 * properties of materials. The copy has two sides: RenderTexture::SetActive picks the source for
 * all textures, and ReadPixels then fills the texture's own pixels, which reach the uploaded data
 * only through Apply. The active target is shared state holding a plain pointer, so it has to be
 * cleared between tests and when the target dies.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/content/JsonReader.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

using engine::Color;
using engine::Rect;
using engine::RenderTexture;
using engine::Texture2D;
using engine::TextureFormat;

namespace {

// Leaves no active target behind for the next test.
class TextureTest : public ::testing::Test {
protected:
    void TearDown() override { RenderTexture::SetActive(nullptr); }

    // A 4 x 2 image whose pixel (x, y) encodes its coordinates.
    static void Paint(RenderTexture& target) {
        // Steps of 1/255 survive the eight-bit storage exactly, so a copied pixel tells where it
        // came from. The half alpha shows whether a format without alpha drops it.
        for (int y = 0; y < target.Height(); ++y)
            for (int x = 0; x < target.Width(); ++x)
                target.Pixels().SetPixel(x, y, Color(x / 255.f, y / 255.f, 1.f, 0.5f));
    }
};

} // namespace

TEST_F(TextureTest, PixelsStoreEightBitChannelsClampedAndRounded) {
    Texture2D texture(2, 1, TextureFormat::RGBA32);
    texture.SetPixel(0, 0, Color(1.5f, -1.f, 0.5f, 0.25f));
    // 0.5 * 255 = 127.5 rounds to the even 128; 0.25 * 255 = 63.75 rounds to 64.
    EXPECT_EQ(texture.GetPixel(0, 0), Color(1.f, 0.f, 128 / 255.f, 64 / 255.f));

    Texture2D rgb(1, 1, TextureFormat::RGB24);
    rgb.SetPixel(0, 0, Color(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(rgb.GetPixel(0, 0).A, 1.f) << "RGB24 has no alpha";
    EXPECT_EQ(rgb.Pixels().Data().size(), 3u);

    // Valid columns are 0 and 1; the width itself is already outside.
    EXPECT_THROW(texture.GetPixel(2, 0), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(texture.SetPixel(0, -1, Color()), engine::ArgumentOutOfRangeException);
}

TEST_F(TextureTest, ReadPixelsCopiesABlockOfTheActiveTargetConvertingTheFormat) {
    RenderTexture target(4, 2);
    Paint(target);
    RenderTexture::SetActive(&target);

    Texture2D texture(3, 3, TextureFormat::RGB24, false);
    // The 2 x 2 block starting at (1, 0) lands at (1, 1), so texture pixel (2, 2) receives target
    // pixel (2, 1).
    texture.ReadPixels(Rect(1.9f, 0.f, 2.f, 2.f), 1, 1); // x truncates to 1
    EXPECT_EQ(texture.GetPixel(1, 1), Color(1 / 255.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(texture.GetPixel(2, 2), Color(2 / 255.f, 1 / 255.f, 1.f, 1.f));
    EXPECT_EQ(texture.GetPixel(0, 0), Color(0.f, 0.f, 0.f, 1.f)) << "outside the block nothing changes";

    // Nothing reaches the GPU copy before Apply.
    EXPECT_EQ(texture.ApplyCount(), 0);
    texture.Apply();
    EXPECT_EQ(texture.ApplyCount(), 1);
    EXPECT_EQ(texture.UploadedData(), texture.Pixels().Data());
}

TEST_F(TextureTest, ReadPixelsRefusesMissingTargetsAndBlocksOutsideEitherBuffer) {
    // No target is active yet, which is a wrong state rather than a wrong argument, hence the
    // different exception below.
    Texture2D texture(2, 2);
    EXPECT_THROW(texture.ReadPixels(Rect(0, 0, 1, 1), 0, 0), engine::InvalidOperationException);

    RenderTexture target(2, 2);
    target.Pixels().Fill(Color::Red());
    RenderTexture::SetActive(&target);
    const auto before = texture.Pixels().Data();
    // 1 + 2 = 3 columns exceed the target's 2; in the next call the same sum exceeds the texture's
    // width.
    EXPECT_THROW(texture.ReadPixels(Rect(1, 0, 2, 2), 0, 0), engine::ArgumentException); // leaves the target
    EXPECT_THROW(texture.ReadPixels(Rect(0, 0, 2, 2), 1, 0), engine::ArgumentException); // leaves the texture
    EXPECT_THROW(texture.ReadPixels(Rect(0, 0, 2, 2), 0, -1), engine::ArgumentException);
    // The bounds are checked before the first pixel is copied, so a refused block leaves no
    // partial result.
    EXPECT_EQ(texture.Pixels().Data(), before);
}

TEST_F(TextureTest, TexturesKnowTheirMipmapChain) {
    // The longer side counts: 256 halves eight times down to 1, which makes 9 levels with the full
    // size.
    EXPECT_EQ(Texture2D(256, 128).MipmapCount(), 9);
    EXPECT_EQ(Texture2D(256, 128, TextureFormat::RGBA32, false).MipmapCount(), 1);
    EXPECT_THROW(Texture2D(-1, 4), engine::ArgumentOutOfRangeException);
}

TEST_F(TextureTest, ADestroyedTargetStopsBeingActive) {
    auto target = std::make_unique<RenderTexture>(2, 2);
    RenderTexture::SetActive(target.get());
    EXPECT_EQ(RenderTexture::Active(), target.get());
    // The destructor must clear the active pointer, or it would dangle.
    target.reset();
    EXPECT_EQ(RenderTexture::Active(), nullptr);
}

TEST(Material, KeepsNamedPropertiesAndReadsFromContent) {
    engine::Material material("Glow");
    EXPECT_EQ(material.GetFloat("_UnscaledTime"), 0.f);
    // Asked after GetFloat on purpose: reading a missing property answers 0 and does not create
    // it.
    EXPECT_FALSE(material.HasFloat("_UnscaledTime"));
    material.SetFloat("_UnscaledTime", 2.5f);
    material.SetFloat("_UnscaledTime", 3.5f);
    EXPECT_EQ(material.GetFloat("_UnscaledTime"), 3.5f);
    // A missing color reads as clear, the counterpart of 0 for floats.
    EXPECT_EQ(material.GetColor("_Tint"), Color::Clear());
    material.SetColor("_Tint", Color::Green());
    EXPECT_EQ(material.GetColor("_Tint"), Color::Green());

    auto authored = engine::content::JsonReader::ReadText<std::shared_ptr<engine::Material>>(
        R"({"$type": "Material", "Name": "Water", "Floats": {"_Speed": 0.5}})");
    ASSERT_TRUE(authored);
    EXPECT_EQ(authored->Name(), "Water");
    EXPECT_EQ(authored->GetFloat("_Speed"), 0.5f);
}
