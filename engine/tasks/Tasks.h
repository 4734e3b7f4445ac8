#pragma once
// Everything of the task runtime in one include.
#include "engine/tasks/Delay.h"
#include "engine/tasks/Detached.h"
#include "engine/tasks/MainThreadContext.h"
#include "engine/tasks/SynchronizationContext.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/WhenAll.h"
