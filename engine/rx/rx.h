#pragma once
// The whole reactive layer: streams, subjects, the main-thread scheduler and the broker.
#include "engine/rx/disposable.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/observable.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/subject.h"
