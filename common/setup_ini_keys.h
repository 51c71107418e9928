// Section and key names of the setup INI "Oxcd_tmp.ini": the launcher writes them, the installer
// reads them (and writes its progress keys back into the state file, a copy of the setup INI),
// and the CD checker reads them as the installer does. One spelling for all of them.
#pragma once

// Sections.
constexpr char kDmiInfoSection[] = "DMI_Info";
constexpr char kTabsInfoSection[] = "TABS_INFO";
constexpr char kButtonsSection[] = "BUTTONS";
constexpr char kColorsSection[] = "COLORS";
constexpr char kPlatformSection[] = "PLATFORM";
constexpr char kSetupItemSection[] = "SETUP_ITEM";
// Finish settings the CD gives through its [HardCopy] lines.
constexpr char kDrovaneInfoSection[] = "Drovane_INFO";

// [PLATFORM]: the OS tag and language the launcher settled on.
constexpr char kSpecifiedOsKey[] = "Specified OS";

// [SETUP_ITEM]: the run's settings.
constexpr char kCdTitleKey[] = "CD_Title";
constexpr char kCdDescriptionKey[] = "CD_Description";
// The installer level of this OS; without it (or at 0) the installer reads no item.
constexpr char kSupportDrovaneKey[] = "Support Drovane";
constexpr char kItemNumberKey[] = "ItemNumber";
// Written into the state file only: the folder the setup INI was found in.
constexpr char kInitialDirKey[] = "InitialDir";

// [SETUP_ITEM]: per item n, each behind its "(n)" prefix.
constexpr char kItemTitleKey[] = "Title";
constexpr char kItemDescriptionKey[] = "Description";
constexpr char kItemTabKey[] = "Tab";
constexpr char kItemPathKey[] = "Path";
constexpr char kItemRunKey[] = "Run";
constexpr char kItemDependencyKey[] = "Dependency";
constexpr char kItemSoftwareTypeKey[] = "SoftwareType";
constexpr char kItemHardwareIdKey[] = "HardwareID";
// The run's progress, which the state file carries across a restart.
constexpr char kItemSelectedKey[] = "Selected";
constexpr char kItemDoneKey[] = "Done";
constexpr char kItemOldVersionKey[] = "OldVersion";
constexpr char kItemUninstalledKey[] = "isUninstalled";
