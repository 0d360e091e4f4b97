#include "ui/results/mission_results_sequencer.h"

#include "run/session/game_session.h"

void MissionResultsSequencer::Step() {
  ++step;
  GameSession::Instance()->ShowRunSummary();
}
