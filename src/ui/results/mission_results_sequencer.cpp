#include "ui/results/mission_results_sequencer.h"

#include "core/session/run_session.h"

void MissionResultsSequencer::Step() {
  ++step;
  RunSession::Instance()->ShowRunSummary();
}
