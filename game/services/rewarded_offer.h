#pragma once

#include <functional>

// Every rewarded offer runs in one order: ask whether a rewarded video is ready, grant the
// reward at once, then show a rewarded video if one was ready, else a rewarded interstitial,
// both with an empty completion handler. The grant never waits for or depends on the ad.
void RunRewardedOffer(const std::function<void()>& grant);
