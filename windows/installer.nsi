; The installer of nuerata for 64-bit Windows (makensis, Debian's nsis): for the user who runs
; it, with no administrator's rights.  It puts the program's folder in
; %LOCALAPPDATA%\Programs\nuerata, a shortcut in the user's Start menu and the uninstaller in
; Windows' list of programs.  The uninstaller takes back all of that and leaves the player's own
; game folder, %APPDATA%\nuerata, with its decks and saved works, as it is.
; scripts/windows-package runs it with VERSION, SOURCE (the folder the zip holds) and OUTFILE.
Unicode true
Target amd64-unicode
!ifndef VERSION | SOURCE | OUTFILE
    !error "makensis -DVERSION=... -DSOURCE=... -DOUTFILE=... installer.nsi"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\nuerata"

Name "nuerata ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\nuerata"
; The same inputs give the same bytes: no file's time goes into the installer.
SetDateSave off
SetCompressor /SOLID lzma
ShowInstDetails nevershow
ShowUninstDetails nevershow

!include "MUI2.nsh"
!define MUI_FINISHPAGE_RUN "$INSTDIR\nuerata.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "nuerata"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "nuerata ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "The nuerata authors, MIT License"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File "${SOURCE}/nuerata.exe"
    File "${SOURCE}/SDL2.dll"
    File "${SOURCE}/README.md"
    File "${SOURCE}/LICENSE"
    SetOutPath "$INSTDIR\decks"
    File "${SOURCE}/decks/*.dat"
    SetOutPath "$INSTDIR\licences"
    File "${SOURCE}/licences/*.txt"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\nuerata.lnk" "$INSTDIR\nuerata.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "nuerata"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The nuerata authors"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\nuerata.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\nuerata.lnk"
    Delete "$INSTDIR\nuerata.exe"
    Delete "$INSTDIR\SDL2.dll"
    Delete "$INSTDIR\README.md"
    Delete "$INSTDIR\LICENSE"
    RMDir /r "$INSTDIR\decks"
    RMDir /r "$INSTDIR\licences"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when nothing else is left in it.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
