; The Windows installer: the game's folder under Program Files for every user of the
; machine, a Start-menu entry, and an uninstaller listed under Apps. In Japanese on a
; Japanese Windows, else in English.
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DSOURCE=folder -DOUTFILE=setup.exe
;            -DICON=tavrelo.ico -DFILES=files.nsh -DSIZE=kib tavrelo.nsi
; FILES, made by scripts/windows/package.sh, defines the macros REMOVE_SHIPPED (the
; shipped files and their folders, removed), IS_SHIPPED (jumps when a path is one of
; them) and WRITE_SHIPPED (lists them in a file); SIZE is the folder's size in KiB.
Unicode true
; The game is a 64-bit program: so is its installer, which then runs wherever the game can.
Target amd64-unicode
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include x64.nsh
!include "${FILES}"

Name "Tavrelo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tavrelo"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrelo"
; An upgrade or reinstall goes where the first install went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "Tavrelo"
VIAddVersionKey /LANG=1033 "FileDescription" "Tavrelo Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "The Tavrelo developers"

; What each copy of the game makes at start-up, only so that this can see it runs.
!define RUNNING_MUTEX "Global\Tavrelo-running"
; The list of what this installer put in the folder, which the next one reads.
!define FILE_LIST "installed-files.txt"

; Set at start: the folders this install made on the way; the uninstalling account's records.
Var madeFolders
Var recordsFolder

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_LICENSE "${SOURCE}\LICENSE.txt"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipDirectoryWhenInstalled
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString CloseTavrelo ${LANG_ENGLISH} "Tavrelo is running. Close every Tavrelo window, then choose Retry."
LangString CloseTavrelo ${LANG_JAPANESE} "Tavrelo が動いています。Tavrelo のウィンドウをすべて閉じてから［再試行］を選んでください。"
LangString NeedsX64 ${LANG_ENGLISH} "Tavrelo needs a 64-bit Windows."
LangString NeedsX64 ${LANG_JAPANESE} "Tavrelo には 64 ビットの Windows が必要です。"
LangString ProgramSection ${LANG_ENGLISH} "Tavrelo"
LangString ProgramSection ${LANG_JAPANESE} "Tavrelo"
LangString RecordsSection ${LANG_ENGLISH} "Also this account's best times (no other account's)"
LangString RecordsSection ${LANG_JAPANESE} "このアカウントの最高記録も（ほかのアカウントの記録は残ります）"
LangString RecordsText ${LANG_ENGLISH} "Removes the best times of the account this uninstaller runs as, in $recordsFolder, and of no other account. Left unticked, they are kept."
LangString RecordsText ${LANG_JAPANESE} "このアンインストーラーを実行しているアカウントの最高記録（$recordsFolder）だけを削除します。ほかのアカウントの記録は削除しません。チェックしなければ残ります。"

; Waits for the player to close every copy of the game, or gives up: nothing is
; touched while one runs, as Windows keeps a running program's files. Silent, it gives
; up at once with exit status 2.
!macro CLOSE_RUNNING_COPIES un
Function ${un}CloseRunningCopies
  retry:
    ; SYNCHRONIZE; a mutex another account's copy made is there too, only denied.
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p.r0 ?e'
    Pop $1
    ${If} $0 P<> 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${ElseIf} $1 <> 5
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(CloseTavrelo)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_COPIES ""
!insertmacro CLOSE_RUNNING_COPIES "un."

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "$(NeedsX64)" /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  SetShellVarContext all
  ; Installed already: into that folder again, whatever folder was asked for.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\tavrelo.exe"
    StrCpy $INSTDIR $0
  ${EndIf}
  Call CloseRunningCopies
FunctionEnd

; Installed already: the folder is the one recorded, not a second one elsewhere.
Function SkipDirectoryWhenInstalled
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\tavrelo.exe"
    Abort
  ${EndIf}
FunctionEnd

; The folders on the way to $INSTDIR that do not exist yet, deepest first, each followed
; by "|": the uninstaller removes them again when they are empty.
Function FoldersToMake
  StrCpy $madeFolders ""
  StrCpy $0 $INSTDIR
  ${DoUntil} ${FileExists} "$0\*.*"
    StrCpy $madeFolders "$madeFolders$0|"
    ${GetParent} $0 $1
    ${If} $1 == $0
    ${OrIf} $1 == ""
      ${Break}
    ${EndIf}
    StrCpy $0 $1
  ${Loop}
FunctionEnd

; A file the last install put here and this one does not ship is removed.
Function RemoveFilesNoLongerShipped
  ClearErrors
  FileOpen $2 "$INSTDIR\${FILE_LIST}" r
  IfErrors done
  ${Do}
    ClearErrors
    FileReadUTF16LE $2 $3
    ${If} ${Errors}
      ${Break}
    ${EndIf}
    StrCpy $3 $3 -2  ; the line's CR LF
    ${If} $3 != ""
      !insertmacro IS_SHIPPED $3 next
      Delete "$INSTDIR\$3"
      ; and its folder, when that is left empty
      ${GetParent} "$INSTDIR\$3" $4
      RMDir $4
    ${EndIf}
    next:
  ${Loop}
  FileClose $2
  done:
FunctionEnd

Section "Tavrelo"
  ; Again here: a copy started while the pages were shown.
  Call CloseRunningCopies
  ReadRegStr $madeFolders HKLM "${UNINSTALL_KEY}" "MadeFolders"
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    Call FoldersToMake
  ${EndIf}
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*"
  Call RemoveFilesNoLongerShipped
  ; The list of what is installed now, for the next installer.
  FileOpen $0 "$INSTDIR\${FILE_LIST}" w
  FileWriteUTF16LE /BOM $0 ""
  !insertmacro WRITE_SHIPPED $0
  FileClose $0
  ; The mark by which the program knows it is installed and never writes beside itself.
  FileOpen $0 "$INSTDIR\installed" w
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Tavrelo.lnk" "$INSTDIR\tavrelo.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tavrelo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Tavrelo developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavrelo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ${If} $madeFolders != ""
    WriteRegStr HKLM "${UNINSTALL_KEY}" "MadeFolders" $madeFolders
  ${EndIf}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there: a folder the player chose is never removed whole.
Section "un.$(ProgramSection)" ProgramSection
  SectionIn RO
  Call un.CloseRunningCopies
  Delete "$SMPROGRAMS\Tavrelo.lnk"
  !insertmacro REMOVE_SHIPPED
  Delete "$INSTDIR\${FILE_LIST}"
  Delete "$INSTDIR\installed"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The parents the installer made, when nothing else is in them now.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "MadeFolders"
  ${Do}
    ${WordFind} $0 "|" "+1" $1
    ${If} $1 == $0
      ${Break}
    ${EndIf}
    RMDir $1
    StrLen $2 "$1|"
    StrCpy $0 $0 "" $2
  ${Loop}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; The records of the account that runs this, which the elevated uninstaller reaches as
; that account: its own roaming application data.
Section /o "un.$(RecordsSection)" RecordsSection
  Delete "$recordsFolder\zevko.rnk"
  Delete "$recordsFolder\zevko.rnk.new-*"
  RMDir "$recordsFolder"
SectionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext current
  StrCpy $recordsFolder "$APPDATA\Tavrelo"
  SetShellVarContext all
  SectionSetText ${RecordsSection} "$(RecordsSection)"
  Call un.CloseRunningCopies
FunctionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${RecordsSection} "$(RecordsText)"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
