; Brisa's installer for 64-bit Windows (NSIS 3, Modern UI 2). packaging/windows/make-installer.sh
; builds it from a staged payload; scripts/package.sh stages that from the Windows build.
;
; Defines given by make-installer.sh:
;   VERSION        the product version (1.3.4); VERSION_QUAD the same in four parts for the file's
;                  version resource (1.3.4.0)
;   STAGE          the staged payload: vst3\Brisa.vst3, app\ (Brisa.exe, brisa-render.exe, the
;                  manual and the licences), aax\Brisa.aaxplugin when there is an AAX build,
;                  Brisa.ico, wizard.bmp (the welcome page's picture), LICENCE.txt and, for
;                  each of vst3, app and aax, the generated lists NAME.install.nsh (what to
;                  copy) and NAME.uninstall.nsh (exactly those files and folders to remove)
;   OUTFILE        the installer to write
;   AAX            defined when the payload holds an AAX build
;   SIGN           optional: a command that signs the file given to it in place; the installer
;                  and the uninstaller inside it are signed as makensis finishes each
;   COMPRESSOR     optional: the compressor (default solid LZMA)
;
; Silent use: /S installs everything (the Standalone and its shortcut included); /NOSTANDALONE
; leaves out the Standalone, brisa-render and the manual (and so the shortcut); /NOSHORTCUT
; leaves out the Start-menu shortcut; /NOAAX leaves out the AAX plug-in; /D=FOLDER (last) sets
; the application's folder. The uninstaller takes /S too.

Unicode true
; A native 64-bit installer: it writes into the 64-bit Program Files and registry view without
; redirection. 32-bit Windows cannot start a 64-bit program at all: it refuses the installer
; itself, saying that the program cannot run on this PC.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin

!ifndef COMPRESSOR
    !define COMPRESSOR "/SOLID lzma"
!endif
SetCompressor ${COMPRESSOR}

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

!define PUBLISHER "orloDSP"
!define WEBSITE "https://orlodsp.com"
; The entry in Apps & Features ("Programs and Features"), in the 64-bit registry view.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\orloDSP Brisa"
!define VST3_FOLDER "$COMMONFILES64\VST3\Brisa.vst3"
!define AAX_FOLDER "$COMMONFILES64\Avid\Audio\Plug-Ins\Brisa.aaxplugin"
!define SHORTCUT "$SMPROGRAMS\Brisa.lnk"

Name "Brisa ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PUBLISHER}\Brisa"
; An upgrade offers the folder the earlier version was installed in.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PUBLISHER} Brisa ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "Brisa"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Brisa ${VERSION} Setup"
VIAddVersionKey "LegalCopyright" "Copyright ${PUBLISHER}"

!ifdef SIGN
    ; Signing fails the build when the command fails.
    !finalize '${SIGN} "%1"' = 0
    !uninstfinalize '${SIGN} "%1"' = 0
!endif

; --- Pages ---------------------------------------------------------------------------------------
!define MUI_ICON "${STAGE}\Brisa.ico"
!define MUI_UNICON "${STAGE}\Brisa.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${STAGE}\wizard.bmp"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC

!define MUI_WELCOMEPAGE_TEXT "Setup will install Brisa ${VERSION}, the character compressor by ${PUBLISHER}: the VST3 plug-in for your audio host and, if you like, the Standalone application with brisa-render and the user's manual.$\r$\n$\r$\nPlease close your audio host before you continue, so that the plug-in can be replaced.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENCE.txt"
!insertmacro MUI_PAGE_COMPONENTS
; The folder is the application's: the plug-ins always go where hosts look for them.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderWithoutApplication
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup will install the Standalone application, brisa-render and the user's manual in the folder below. The plug-ins go into the shared plug-in folders that every host scans (VST3: C:\Program Files\Common Files\VST3)."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "Brisa ${VERSION} is installed.$\r$\n$\r$\nLet your audio host scan its plug-ins again to find Brisa by ${PUBLISHER}.$\r$\n$\r$\nYour presets are kept in your own folder (%APPDATA%\${PUBLISHER}\Brisa\Presets), which uninstalling Brisa leaves in place."
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; --- Installing ----------------------------------------------------------------------------------
; An earlier installation is removed by its own uninstaller first, so that files it had and
; this version has not do not stay behind and Apps & Features keeps one entry. It runs in place
; (_?=) so that it is finished before the new files are copied; the user's presets stay.
Section "-Remove an earlier installation"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 != ""
    ${AndIf} ${FileExists} "$0\Uninstall.exe"
        DetailPrint "Removing Brisa $1 from $0"
        ClearErrors
        ExecWait '"$0\Uninstall.exe" /S _?=$0' $2
        ${If} ${Errors}
        ${OrIf} $2 != 0
            MessageBox MB_ICONSTOP "Brisa $1 could not be removed before the new version is installed. Please uninstall it from Apps & Features first." /SD IDOK
            Abort
        ${EndIf}
        Delete "$0\Uninstall.exe"
        RMDir "$0"
    ${EndIf}
SectionEnd

Section "VST3 plug-in" SecVst3
    SectionIn RO
    !include "${STAGE}\vst3.install.nsh"
SectionEnd

Section "Standalone application, brisa-render and manual" SecApp
    !include "${STAGE}\app.install.nsh"
SectionEnd

Section "Start menu shortcut" SecShortcut
    ${If} ${SectionIsSelected} ${SecApp}
        CreateShortcut "${SHORTCUT}" "$INSTDIR\Brisa.exe" "" "$INSTDIR\Brisa.ico" 0 SW_SHOWNORMAL "" "Brisa ${VERSION} by ${PUBLISHER}"
    ${EndIf}
SectionEnd

!ifdef AAX
Section "AAX plug-in (Pro Tools)" SecAax
    !include "${STAGE}\aax.install.nsh"
SectionEnd
!endif

; The uninstaller and the entry in Apps & Features.
Section "-Register"
    SetOutPath "$INSTDIR"
    File "${STAGE}\Brisa.ico"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Brisa"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Brisa.ico"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

    ; What the installed parts take on the disk, in KiB.
    ${GetSize} "${VST3_FOLDER}" "/S=0K" $0 $1 $2
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    IntOp $0 $0 + $1
!ifdef AAX
    ${If} ${SectionIsSelected} ${SecAax}
        ${GetSize} "${AAX_FOLDER}" "/S=0K" $1 $2 $3
        IntOp $0 $0 + $1
    ${EndIf}
!endif
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecVst3} "The VST3 plug-in, into C:\Program Files\Common Files\VST3, where every VST3 host looks. Always installed."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecApp} "Brisa as a program of its own, brisa-render for the command line and the user's manual, in the application's folder."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecShortcut} "Brisa in the Start menu (with the Standalone application)."
!ifdef AAX
    !insertmacro MUI_DESCRIPTION_TEXT ${SecAax} "The AAX plug-in for Pro Tools, into C:\Program Files\Common Files\Avid\Audio\Plug-Ins."
!endif
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; --- Callbacks (after the sections, whose numbers they use) --------------------------------------
; The plug-in folders and the machine's registry need an administrator; Windows asks for one
; (RequestExecutionLevel), and a user who cannot give it is told why nothing happens. The exit
; code is Windows' "the requested operation requires elevation".
!macro RefuseWithoutAdministrator action program
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "admin"
        MessageBox MB_ICONSTOP "${action} needs administrator rights: please run ${program} as an administrator." /SD IDOK
        SetErrorLevel 740
        Quit
    ${EndIf}
!macroend

; True (no error flag) when the command line holds the switch.
!macro IfSwitchGiven switch
    ClearErrors
    ${GetOptions} $R0 "${switch}" $R1
!macroend

Function .onInit
    SetShellVarContext all
    SetRegView 64

    !insertmacro RefuseWithoutAdministrator "Installing Brisa" "Setup"

    ${GetParameters} $R0
    !insertmacro IfSwitchGiven "/NOSTANDALONE"
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${SecApp}
        !insertmacro UnselectSection ${SecShortcut}
    ${EndIf}
    !insertmacro IfSwitchGiven "/NOSHORTCUT"
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${SecShortcut}
    ${EndIf}
!ifdef AAX
    !insertmacro IfSwitchGiven "/NOAAX"
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${SecAax}
    ${EndIf}
!endif
FunctionEnd

; The shortcut starts the Standalone: without it there is nothing to start.
Function .onSelChange
    ${IfNot} ${SectionIsSelected} ${SecApp}
        !insertmacro UnselectSection ${SecShortcut}
    ${EndIf}
FunctionEnd

Function SkipFolderWithoutApplication
    ${IfNot} ${SectionIsSelected} ${SecApp}
        Abort
    ${EndIf}
FunctionEnd

; --- Uninstalling --------------------------------------------------------------------------------
; Exactly the files and folders the installer copied; a folder goes only when it is empty, so
; nothing the user put there is lost. The presets (%APPDATA%\orloDSP\Brisa) are the user's and stay.
Section "Uninstall"
    !include "${STAGE}\vst3.uninstall.nsh"
    !include "${STAGE}\app.uninstall.nsh"
!ifdef AAX
    !include "${STAGE}\aax.uninstall.nsh"
!endif
    Delete "${SHORTCUT}"
    Delete "$INSTDIR\Brisa.ico"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "$PROGRAMFILES64\${PUBLISHER}"
    ; Last, so that the entry goes once everything else has.
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
    !insertmacro RefuseWithoutAdministrator "Removing Brisa" "the uninstaller"
FunctionEnd
