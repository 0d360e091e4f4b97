#pragma once
// The class-wide notice that some object now occupies a cell (a noise sounding, the developer mover's
// target), with what the raiser chose as the kind.
#include <functional>

#include "engine/clr/event.h"
#include "world/grid/grid_entity.h"

// Chosen by the raiser; the notifier attaches no meaning to the values.
enum class CellMovedKind : int {};

// Handlers take (kind, x, y, z) and run in the order they were added.
using CellMovedCallback = engine::Event<CellMovedKind, int, int, int>;

class CellMoveNotifier : public GridEntity {
  ENGINE_OBJECT(CellMoveNotifier, GridEntity)

  // A scene object's handler; it is skipped once the object is destroyed.
  template <class T, class C>
  static void AddListener(T* target, void (C::*method)(CellMovedKind, int, int, int)) {
    CellMoved().Add(target, method);
  }
  template <class T, class C>
  static void RemoveListener(T* target, void (C::*method)(CellMovedKind, int, int, int)) {
    CellMoved().Remove(target, method);
  }
  // A callable owned by `owner`; removed with the returned token.
  static CellMovedCallback::Token AddListener(engine::EventOwner owner, CellMovedCallback::Fn callback) {
    return CellMoved().Add(std::move(owner), std::move(callback));
  }
  static void RemoveListener(CellMovedCallback::Token token) { CellMoved().Remove(token); }

  // Calls every handler with (kind, x, y, z); nothing happens without handlers.
  static void Raise(CellMovedKind kind, int x, int y, int z);
  // Truncates the coordinates toward zero first.
  static void Raise(CellMovedKind kind, float x, float y, float z);

  static CellMovedCallback& CellMoved() { return cellMoved_; }

 private:
  inline static CellMovedCallback cellMoved_;
};
