# The steps that follow the program and its host, for a script that
# installed its tree itself: they live with the shared installed tree.
source "$(dirname "${BASH_SOURCE[0]}")/InstalledSteps.sh"
