/*
 * Leads the client through a chain of answers held in static state, where the last Reset,
 * SetDevice or SetFailure decides what the next query gives, so the order of the steps matters.
 */
#include "engine/sdk/AdvertisingIdClient.h"

#include <gtest/gtest.h>

using engine::sdk::AdvertisingIdClient;

// The stand-in device: opted out until told otherwise, a configured answer, a failing query, and
// back to opted out.
TEST(AdvertisingIdClient, AnswersTheConfiguredDeviceOrFails) {
    AdvertisingIdClient::Reset();
    const auto optedOut = AdvertisingIdClient::GetAdvertisingIdInfo();
    EXPECT_EQ(optedOut.GetId(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(optedOut.IsLimitAdTrackingEnabled());

    AdvertisingIdClient::SetDevice("38400000-8cf0-11bd-b23e-10b96e40000d", false);
    const auto device = AdvertisingIdClient::GetAdvertisingIdInfo();
    EXPECT_EQ(device.GetId(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_FALSE(device.IsLimitAdTrackingEnabled());

    AdvertisingIdClient::SetFailure("Google Play services are not available");
    // Caught by hand rather than with EXPECT_THROW, so that the message can be compared too.
    try {
        (void)AdvertisingIdClient::GetAdvertisingIdInfo();
        ADD_FAILURE() << "a failing device answers nothing";
    } catch (const engine::sdk::AdvertisingIdException& e) {
        EXPECT_STREQ(e.what(), "Google Play services are not available");
    }
    // The failing query counts as well: opted out, configured and failed make 3.
    EXPECT_EQ(AdvertisingIdClient::QueryCount(), 3);

    AdvertisingIdClient::Reset();
    EXPECT_EQ(AdvertisingIdClient::QueryCount(), 0);
    EXPECT_TRUE(AdvertisingIdClient::GetAdvertisingIdInfo().IsLimitAdTrackingEnabled());
    // The query above raised the count again; this leaves the shared state as at the start.
    AdvertisingIdClient::Reset();
}
