#include "app/Tour.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The tour's list reads as a script whose screenshot steps save the screens in visiting order,
// NN-name.png in the folder given, each with a name of its own, and every step knows its screen.
TEST(Tour, EveryScreenIsSavedInVisitingOrderUnderANameOfItsOwn)
{
    const Tour tour("/tmp/screens");
    ASSERT_GE(tour.screenCount(), 18u);
    std::set<std::string> names;
    std::size_t shots = 0;
    for (std::size_t i = 0; i < tour.steps().size(); ++i) {
        const ScriptStep& step = tour.steps()[i];
        if (step.kind != ScriptStep::Kind::SCREENSHOT) continue;
        ++shots;
        char number[4];
        std::snprintf(number, sizeof number, "%02zu", shots);
        EXPECT_EQ(step.text.rfind(std::string("/tmp/screens/") + number + "-", 0), 0u) << step.text;
        EXPECT_EQ(step.text, "/tmp/screens/" + tour.screenOf(i) + ".png");
        EXPECT_EQ(step.note, tour.screenOf(i));
        EXPECT_TRUE(names.insert(step.note.substr(3)).second) << step.note;
    }
    EXPECT_EQ(shots, tour.screenCount());
    EXPECT_EQ(tour.screenOf(0), "01-loading");
    EXPECT_EQ(Tour("a folder").steps()[1].text, "a folder/01-loading.png") << "a folder without its slash";
}
