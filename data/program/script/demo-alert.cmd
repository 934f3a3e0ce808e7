@echo off
rem Sample alert script: the monitoring agent runs it when its alert is raised.
rem It only adds a line to demo-alert.log in the program folder.
echo %DATE% %TIME% Demo alert raised>> "%~dp0..\demo-alert.log"
