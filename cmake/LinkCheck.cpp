// An empty program that links one library whole (cmake/LinkCheck.cmake): every symbol the
// library calls must come from its own links, so a call into a higher layer fails the build.
int main()
{
    return 0;
}
