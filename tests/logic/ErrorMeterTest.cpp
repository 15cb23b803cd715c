/*
 * Checks the meter that adds up wrong clicks and drains over time. Clicks raise the error,
 * reaching the limit reports a foul, and the flag given to add_error decides whether that foul
 * empties the meter. The fixture reloads the configuration values before a test, because the
 * expected numbers rest on the defaults.
 */
#include "LogicStreamKit.h"

#include "logic/ErrorMeter.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

using vantr::game::logic::ErrorMeter;

namespace {

class ErrorMeterTest : public ::testing::Test
{
protected:
    // The defaults: 2 per click, a foul at 5, 1 drained per second.
    void SetUp() override { vantr::lumora::app_config().load_values(); }
};

} // namespace

TEST_F(ErrorMeterTest, TwoClicksFillFourTheThirdIsAFoul)
{
    ErrorMeter meter;
    EXPECT_FALSE(meter.add_error(true));
    EXPECT_FALSE(meter.add_error(true));
    EXPECT_EQ(meter.error(), 4.0f);
    // The third click makes 6, which passes the limit of 5. With false the 6 stays, so the next
    // click is a foul again, and its true sets the meter to 0.
    EXPECT_TRUE(meter.add_error(false));
    EXPECT_EQ(meter.error(), 6.0f) << "kept when the foul does not reset it";
    EXPECT_TRUE(meter.add_error(true));
    EXPECT_EQ(meter.error(), 0.0f);
}

TEST_F(ErrorMeterTest, DrainsOneASecondDownToZero)
{
    ErrorMeter meter;
    meter.add_error(true);
    meter.add_error(true);
    meter.drain(2.0f);
    EXPECT_EQ(meter.error(), 2.0f);
    // Only 2 is left and 5 would drain, so the result stops at 0 and does not go negative.
    meter.drain(5.0f);
    EXPECT_EQ(meter.error(), 0.0f);
    meter.add_error(true);
    meter.clear();
    EXPECT_EQ(meter.error(), 0.0f);
}

TEST_F(ErrorMeterTest, StreamFormIsByteExact)
{
    ErrorMeter meter;
    meter.add_error(true);
    meter.add_error(true);
    EXPECT_EQ(logic_test::written(meter), logic_test::fixture("error_meter.hex"));
    ErrorMeter back;
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("error_meter.hex"), back));
    EXPECT_EQ(back.error(), 4.0f);

    const std::string bytes = logic_test::fixture("error_meter.hex");
    ErrorMeter cut;
    // One byte less than the full record must fail the read.
    EXPECT_FALSE(logic_test::read_all(bytes.substr(0, bytes.size() - 1), cut));
}
