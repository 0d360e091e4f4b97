#pragma once
// The result snapshot, as far as the run summary reaches it: it keeps what it was asked to picture. The
// picture itself and the share sheet come with the snapshot.
#include "engine/object/mono_behaviour.h"

class SnapshotCamera : public engine::MonoBehaviour {
  ENGINE_OBJECT(SnapshotCamera, engine::MonoBehaviour)

  int snapshotCount = 0;
  int lastKind = 0;
  int lastValue = 0;

  void TakeSnapshot(int kind, int value) {
    ++snapshotCount;
    lastKind = kind;
    lastValue = value;
  }
};
