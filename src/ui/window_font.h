// The font of both windows: "MS Sans Serif" at 11 pixels where the system has
// it, else a sans serif of similar width that keeps every caption inside the
// pixel layout (Liberation Sans, metric twin of Arial).
#pragma once

#include <QFont>

QFont UiFont();
