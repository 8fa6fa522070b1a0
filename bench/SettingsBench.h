#pragma once

#include <QStringList>
#include <QTextStream>

// The period lists and the saved filter settings of the real GAgan window,
// on the real history (2,054 draws):
//   period_draws                the draws of the history
//   period_sweep_ms             "所有参数检索" (Combo1(20)) over every draw,
//                               the slower of the range and the list mode
//                               (the median of five picks each)
//   period_sweep_range_ms / period_sweep_list_ms   the two modes
//   period_sweep_32767_ms       the same over 32,767 synthetic draws
//   setting_save_ms             保存过滤设置 (Command7): panel read, row stored
//                               (the median of five presses)
//   setting_load_ms             a chosen row read and filled into the panel
//                               (the median of five)
//   settings_rows               rows of canshu when the browser opens
//   settings_browser_open_ms    the browser built, listed and painted
int settingsWorkload(QTextStream &out, const QStringList &arguments);
