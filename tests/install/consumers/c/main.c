/* An outside C program built with pkg-config against an installed pelorn. */
#include <pelorn.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void onError(int number, const char* message)
{
    fprintf(stderr, "error %d: %s\n", number, message);
}

static char* allocate(unsigned long length)
{
    return (char*)malloc(length);
}

int main(void)
{
    char* out = PelornMain("int f() { return 0; }\n", "style=allman", onError, allocate);
    if (out == NULL || strcmp(out, "int f()\n{\n    return 0;\n}\n") != 0)
        return 1;
    printf("c consumer: %s\n", PelornGetVersion());
    free(out);
    return 0;
}
