using System.Reflection;

[assembly: AssemblyVersion("2.7.1.0")]
