/* The public header used from plain C: formats a text through PelornMain
   and checks the result, a rejected option and the version. */
#include <pelorn.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int lastError;

static void onError(int errorNumber, const char* errorMessage)
{
    (void)errorMessage;
    lastError = errorNumber;
}

static char* allocate(unsigned long length)
{
    return (char*)malloc(length);
}

int main(void)
{
    const char* expected = "int f()\n{\n    return 0;\n}\n";
    char* out = PelornMain("int f() { return 0; }\n", "style=allman", onError, allocate);
    if (out == NULL || strcmp(out, expected) != 0 || lastError != 0) {
        fprintf(stderr, "unexpected result: %s\n", out ? out : "(null)");
        return 1;
    }
    free(out);
    out = PelornMain("x;\n", "no-such-option", onError, allocate);
    if (out == NULL || lastError != 210) {
        fprintf(stderr, "a rejected option was not reported as 210\n");
        return 1;
    }
    free(out);
    if (strcmp(PelornGetVersion(), "2.03") != 0) {
        fprintf(stderr, "unexpected version %s\n", PelornGetVersion());
        return 1;
    }
    return 0;
}
