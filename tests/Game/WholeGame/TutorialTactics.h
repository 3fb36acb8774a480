#pragma once
// How the level bot plays the tutorial's lessons where a lesson asks for something a run does not.

namespace wholegame {

// The fight lesson's strike prompt is showing: the orc is sent at the hero again whenever he is not
// guarding, and its blows cost him nothing in the tutorial, so he strikes through them instead of
// guarding against each one.
bool StrikesThroughTheLessonsBlows();

}  // namespace wholegame
