// Spectra flash, so the manager leaves them alone while flashing effects are off.
#include <gtest/gtest.h>

#include <memory>

#include "audio/SpectrumManager.h"
#include "graphics/GraphicsFixture.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "scenes/SavedData.h"

namespace {

// Saves the shared flashing option before each test and restores it afterwards, so a value set by
// one test doesn't carry over to the next.
class SpectrumManagerTest : public GraphicsFixture {
protected:
    bool savedFlashing = true;
    void SetUp() override {
        savedFlashing = Options().flashing;
        GraphicsFixture::SetUp();
    }
    void TearDown() override {
        Options().flashing = savedFlashing;
        GraphicsFixture::TearDown();
    }
};

TEST_F(SpectrumManagerTest, NeitherMovesNorDrawsWhileFlashingIsOff) {
    const struct {
        bool flashing;
        bool expectWork;
    } rows[] = {
        {false, false},
        {true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.flashing);
        GameObject object;
        object.name = "Radio";
        auto transform = std::make_unique<Transform>();
        transform->owner = &object;
        object.components.push_back(transform.get());
        auto manager = std::make_unique<SpectrumManager>();
        auto* spectrum = new Spectrum();
        spectrum->owner = &object;
        spectrum->ownerId = 1;
        // The panel draws without any sound to read, so a draw always submits something.
        spectrum->boxColor = {0.1f, 0.1f, 0.1f, 1.0f};
        spectrum->followParent = true;
        object.components.push_back(spectrum);
        manager->Add(spectrum);
        spectrum->Init();
        ASSERT_EQ(spectrum->graphics, graphics);
        // Read after Init, so that the checks below measure only what Update adds.
        const float startX = spectrum->xPos, startY = spectrum->yPos;

        // Set after Init, so the manager has to honour a switch made while the spectrum already
        // exists.
        Options().flashing = row.flashing;
        transform->translation = {30.0f, 20.0f, 0.0f};
        // Empties the queue, so that whatever is counted below was submitted by this Update and
        // Draw.
        graphics->ClearQueue();
        manager->Update(1.0f / 60.0f);
        manager->Draw();

        EXPECT_EQ(graphics->QueuedCount() > 0, row.expectWork) << graphics->QueuedCount();
        // The transform moved by (30, 20): the spectrum must follow by exactly that with flashing
        // on, and stay where it was with it off.
        EXPECT_FLOAT_EQ(spectrum->xPos, startX + (row.expectWork ? 30.0f : 0.0f));
        EXPECT_FLOAT_EQ(spectrum->yPos, startY + (row.expectWork ? 20.0f : 0.0f));
        graphics->ClearQueue();
        // `transform` is destroyed before `object`, so the list is emptied first and never holds a
        // dead pointer.
        object.components.clear();
    }
}

}  // namespace
