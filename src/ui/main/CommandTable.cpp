#include "ui/main/CommandTable.h"

#include <QtGlobal>

#include <algorithm>

namespace ui {

const std::vector<CommandInfo>& Commands() {
  static const std::vector<CommandInfo> table = {
      {cmd::kComputerIdentification, QT_TRANSLATE_NOOP("ui::CommandTable", "&Computer identification"), "Ctrl+F11",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show computer identification")},
      {cmd::kSettings, QT_TRANSLATE_NOOP("ui::CommandTable", "&Settings"), "F11",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Program settings")},
      {cmd::kExit, QT_TRANSLATE_NOOP("ui::CommandTable", "&Exit"), "Alt+F4", ""},
      {cmd::kCreateGroup, QT_TRANSLATE_NOOP("ui::CommandTable", "&Create new group"), "Ctrl+N",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Creare new group")},
      {cmd::kRemoveGroup, QT_TRANSLATE_NOOP("ui::CommandTable", "&Remove group"), "Ctrl+D",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Remove group")},
      {cmd::kEditGroup, QT_TRANSLATE_NOOP("ui::CommandTable", "&Edit group"), "Ctrl+E",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Edit group")},
      {cmd::kAddDirections, QT_TRANSLATE_NOOP("ui::CommandTable", "&Add directions into group"), "Ctrl+A",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Add directions into group")},
      {cmd::kRemoveDirections, QT_TRANSLATE_NOOP("ui::CommandTable", "Remove &directions from group"), "Ctrl+Q",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Remove directions from group")},
      {cmd::kOpenGroupView, QT_TRANSLATE_NOOP("ui::CommandTable", "&Open detailed group view"), "Ctrl+V",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Open detailed group view")},
      // A key of its own: a hidden menu bar can be shown again without it.
      {cmd::kMenuBar, QT_TRANSLATE_NOOP("ui::CommandTable", "Menu bar"), "Ctrl+Shift+M",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show/hide menubar")},
      {cmd::kNavigation, QT_TRANSLATE_NOOP("ui::CommandTable", "&Naviagtion"), "Alt+0",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show/hide navigation toolbar")},
      {cmd::kMainBar, QT_TRANSLATE_NOOP("ui::CommandTable", "&Main control panel"), "Alt+1",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show/hide main contol bar")},
      {cmd::kPropertiesBar, QT_TRANSLATE_NOOP("ui::CommandTable", "&Object properties control panel"), "Alt+2",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show/hide object properties contol bar")},
      {cmd::kFavoritesBar, QT_TRANSLATE_NOOP("ui::CommandTable", "&Favorites control panel"), "Alt+3",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show/hide favorites contol bar")},
      {cmd::kDataViewBar, QT_TRANSLATE_NOOP("ui::CommandTable", "&Data view operations"), "Alt+4",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show/hide data view toolbar")},
      {cmd::kFavoritesOpsBar, QT_TRANSLATE_NOOP("ui::CommandTable", "Favor&ites operations"), "Alt+5",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show/hide favorites operations toolbar")},
      {cmd::kWindowOpsBar, QT_TRANSLATE_NOOP("ui::CommandTable", "&Window operations"), "Alt+6",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show/hide window operations toolbar")},
      {cmd::kHelpPane, QT_TRANSLATE_NOOP("ui::CommandTable", "&Help panel"), "F1",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show/hide help panel")},
      {cmd::kSplashMessages, QT_TRANSLATE_NOOP("ui::CommandTable", "&Splash messages"), "Alt+7",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Show/hide splash messages window")},
      {cmd::kDisableSplash, QT_TRANSLATE_NOOP("ui::CommandTable", "Disable splash messages"), "Alt+8",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Disable splash messages window")},
      {cmd::kPreviewArea, QT_TRANSLATE_NOOP("ui::CommandTable", "Data preview &area in tables"), "Ctrl+B",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Data preview area in table")},
      {cmd::kFieldsChooser, QT_TRANSLATE_NOOP("ui::CommandTable", "Fields chooser"), "Ctrl+F",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Fields chooser")},
      {cmd::kRescanAllRouting, QT_TRANSLATE_NOOP("ui::CommandTable", "Rescan all routing tables"), "",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Forced rescan of all routing tables")},
      {32833, QT_TRANSLATE_NOOP("ui::CommandTable", "Rescan level C only"), "",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Forced rescan of routing table for level C")},
      {32834, QT_TRANSLATE_NOOP("ui::CommandTable", "Rescan level ADMD only"), "",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Forced rescan of routing table for level ADMD")},
      {32835, QT_TRANSLATE_NOOP("ui::CommandTable", "Rescan level PRMD only"), "",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Forced rescan of routing table for level PRMD")},
      {32836, QT_TRANSLATE_NOOP("ui::CommandTable", "Rescan level ORG only"), "",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Forced rescan of routing table for level ORG")},
      {32837, QT_TRANSLATE_NOOP("ui::CommandTable", "Rescan level OU only"), "",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Forced rescan of routing table for level OU")},
      {32838, QT_TRANSLATE_NOOP("ui::CommandTable", "Rescan level PN only"), "",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Forced rescan of routing table for level PN")},
      {cmd::kRescanAbonents, QT_TRANSLATE_NOOP("ui::CommandTable", "Rescan abonents information"), "",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Forced rescan of abonents information")},
      {cmd::kRescanView, QT_TRANSLATE_NOOP("ui::CommandTable", "Rescan data in current view"), "Ctrl+R",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Rescan data in current view")},
      {cmd::kCascade, QT_TRANSLATE_NOOP("ui::CommandTable", "&Cascade"), "Ctrl+K",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Cascade opened view windows")},
      {cmd::kTileHorizontally, QT_TRANSLATE_NOOP("ui::CommandTable", "Tile &horizontally"), "Ctrl+8",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Tile horizontally opened view windows")},
      {cmd::kTileVertically, QT_TRANSLATE_NOOP("ui::CommandTable", "Tile &vertically"), "Ctrl+9",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Tile vertically opened view windows")},
      {cmd::kArrangeIcons, QT_TRANSLATE_NOOP("ui::CommandTable", "&Arrange icons"), "Ctrl+U",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Arrange window icons")},
      {cmd::kMinimizeAll, QT_TRANSLATE_NOOP("ui::CommandTable", "&Minimize all views"), "Ctrl+M",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Minimize opened view windows")},
      {cmd::kNextView, QT_TRANSLATE_NOOP("ui::CommandTable", "&Jump to next view"), "F6",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Jump to next open view window")},
      {cmd::kCloseView, QT_TRANSLATE_NOOP("ui::CommandTable", "C&lose current view"), "Ctrl+F4", ""},
      {cmd::kWindowManager, QT_TRANSLATE_NOOP("ui::CommandTable", "Window manager"), "F12",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Open window manager")},
      {cmd::kAbout, QT_TRANSLATE_NOOP("ui::CommandTable", "&About"), "", ""},
      {cmd::kOsInformation, QT_TRANSLATE_NOOP("ui::CommandTable", "OS information"), "", ""},
      {cmd::kWebLinks, QT_TRANSLATE_NOOP("ui::CommandTable", "Web links"), "", ""},
      {cmd::kCopy, QT_TRANSLATE_NOOP("ui::CommandTable", "&Copy"), "",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Copy data to clipboard")},
      {cmd::kPaste, QT_TRANSLATE_NOOP("ui::CommandTable", "&Paste"), "",
       QT_TRANSLATE_NOOP("ui::CommandTable", "Paste data from clipboard")},
      {cmd::kShowWindow, QT_TRANSLATE_NOOP("ui::CommandTable", "Show &window"), "", ""},
      {cmd::kTrayMainBar, QT_TRANSLATE_NOOP("ui::CommandTable", "&Main control panel"), "", ""},
      {cmd::kTrayPropertiesBar, QT_TRANSLATE_NOOP("ui::CommandTable", "&Object properties control panel"), "", ""},
      {cmd::kTrayFavoritesBar, QT_TRANSLATE_NOOP("ui::CommandTable", "&Favorites control panel"), "", ""},
      {cmd::kTrayHelpPane, QT_TRANSLATE_NOOP("ui::CommandTable", "&Help panel"), "", ""},
  };
  return table;
}

const CommandInfo* FindCommand(int id) {
  const auto& table = Commands();
  auto it = std::find_if(table.begin(), table.end(), [id](const CommandInfo& info) { return info.id == id; });
  return it == table.end() ? nullptr : &*it;
}

const std::vector<BarInfo>& Bars() {
  static const std::vector<BarInfo> bars = {
      {cmd::kMenuBar, "Строка меню", {}},
      {cmd::kMainBar,
       "Главная",
       {cmd::kNavigation, cmd::kMainBar, cmd::kPropertiesBar, cmd::kFavoritesBar, 0, cmd::kDataViewBar,
        cmd::kFavoritesOpsBar, cmd::kWindowOpsBar, 0, cmd::kHelpPane, 0, cmd::kSplashMessages, cmd::kDisableSplash,
        cmd::kComputerIdentification, 0, cmd::kSettings}},
      {cmd::kNavigation, "Навигация", {}},
      {cmd::kPropertiesBar, "Свойства объекта", {}},
      {cmd::kFavoritesBar, "Избранное", {}},
      {cmd::kHelpPane, "Справка", {}},
      {cmd::kDataViewBar, "Просмотр данных", {cmd::kRescanView, 0, cmd::kPreviewArea, cmd::kFieldsChooser}},
      {cmd::kFavoritesOpsBar,
       "Операции с группами избранных направлений",
       {cmd::kCreateGroup, cmd::kRemoveGroup, cmd::kEditGroup, 0, cmd::kAddDirections, cmd::kRemoveDirections,
        cmd::kOpenGroupView}},
      {cmd::kWindowOpsBar,
       "Операции с окнами",
       {cmd::kCascade, cmd::kTileHorizontally, cmd::kTileVertically, cmd::kArrangeIcons, 0, cmd::kNextView, 0,
        cmd::kMinimizeAll, 0, cmd::kWindowManager}},
  };
  return bars;
}

std::string_view ButtonCaption(int id) {
  switch (id) {
    case cmd::kSettings: return "Настройки";
    case cmd::kRescanView: return "Обновить";
    case cmd::kWindowManager: return "Менеджер окон";
    default: return {};
  }
}

const std::vector<int>& TrayMenuCommands() {
  // In the order the menu lists them; the separators are ours.
  static const std::vector<int> tray = {
      cmd::kComputerIdentification, cmd::kSettings, cmd::kShowWindow, 0, cmd::kAbout, cmd::kOsInformation, 0,
      cmd::kExit, 0, cmd::kMenuBar, cmd::kTrayMainBar, cmd::kTrayPropertiesBar, cmd::kTrayFavoritesBar,
      cmd::kTrayHelpPane, 0,
      cmd::kSplashMessages, cmd::kDisableSplash};
  return tray;
}

}  // namespace ui
