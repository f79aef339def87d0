class A // c
    extends B {}
class A with B // mixin
    implements C {}
