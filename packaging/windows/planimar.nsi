; The Windows installer of Planimar: the files of the zip archive into Program Files, one
; Start-menu entry and an uninstaller (with its entry among the installed programs), nothing
; else. Made by scripts/windows:
;
;     makensis -DVERSION=1.00 -DFILES=DIR -DFILES_LIST=LIST -DICON=ICO \
;              -DOUTFILE=planimar-1.00-setup.exe planimar.nsi
;
; where DIR holds what the archive holds, LIST removes those files and folders one by one
; (Delete and RMDir lines, deepest first) and ICO is the program's icon.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Planimar"

Name "Planimar ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Planimar"
BrandingText "Planimar ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartPlanimar
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; Planimar keeps Planimar.ini in the folder it starts in: the entry starts it in a folder of
; the user's own, never in Program Files.
!macro WORK_FOLDER
  SetShellVarContext current
  StrCpy $0 "$APPDATA\Planimar"
!macroend

Section
  SetOutPath "$INSTDIR"
  File /r "${FILES}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  !insertmacro WORK_FOLDER
  CreateDirectory "$0"
  SetOutPath "$0"
  CreateShortCut "$SMPROGRAMS\Planimar.lnk" "$INSTDIR\planimar.exe" "" "$INSTDIR\planimar.exe" 0 \
    SW_SHOWNORMAL "" "Геодезический калькулятор"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Planimar ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\planimar.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Planimar"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function StartPlanimar
  !insertmacro WORK_FOLDER
  SetOutPath "$0"
  Exec '"$INSTDIR\planimar.exe"'
FunctionEnd

Section "Uninstall"
  !insertmacro WORK_FOLDER
  Delete "$SMPROGRAMS\Planimar.lnk"
  ; The user's settings stay; the folder goes only when it is empty.
  RMDir "$0"
  ; The installed files by the list of the archive, so nothing the user put there is lost.
  !include "${FILES_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The uninstaller runs from a copy in the temporary folder, which goes at the next start of
  ; Windows, and its folder with it.
  RMDir /REBOOTOK "$EXEDIR"
SectionEnd
