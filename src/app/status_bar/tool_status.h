#pragma once

// What the status bar shows, in this order.
enum class ToolStatus { error, loading, ok };
