#pragma once

#include "engine/app/Application.h"

// The start-up function the platform calls once, before the engine starts,
// with the Java environment on Android (none elsewhere). Logs its name under
// the tag "main" and makes the application delegate, which lives for the
// whole process.
void tessavoNativeInit(void* javaEnvironment);

// The delegate made by tessavoNativeInit; none before it ran.
engine::Application* tessavoApplication();
