# `make package`: a Debian package of what cmake/Install.cmake installs, built by CPack. It is
# configured with CMAKE_INSTALL_PREFIX=/usr (see the Makefile), so the programs land in
# /usr/bin and `pursekep --help` names /usr/share/doc/pursekeep/PURSEKEP.DOC.

set(PURSEKEEP_MAINTAINER "PURSEKEEP maintainers <maintainers@pursekeep.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pursekeep)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "PURSEKEEP")
set(CPACK_PACKAGE_CONTACT ${PURSEKEEP_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PURSEKEEP_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The first line is the synopsis, the rest the long description (CPack indents it; an empty
# line separates paragraphs).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "household budget program for the terminal
PURSEKEEP keeps a household budget: up to 39 budget accounts and 9
incomes, checks and deposits entered month by month, running balances,
transfers between accounts, a monthly budget report and account reports
for the printer, and a backup of its files to a folder that stands for
drive A:.

It runs full screen in any terminal of at least 80x25 and reads and
writes the files of the DOS program PURSEKEEP 3.0 byte for byte. The
package holds the budget program, pursekep; the converter for the files
of versions 1 and 2, pursekep-convert; pursekep-import, which brings a
bank statement (OFX, QIF or CSV) into the entry forms; pursekep-export,
which writes the budget out as CSV, as a journal for hledger and ledger,
or as a page of the year at a glance; their manual pages and the user
guide PURSEKEP.DOC.

The data stay where each user keeps them, and removing or purging the
package leaves them: a budget is the folder pursekep is started in, and
drive A: is ~/.local/share/pursekeep/drive-a (or the folder that
PURSEKEEP_DRIVE_A names), with its history of backups. Delete those
folders to remove the data too.")

include(CPack)
